// The create and edit flows: one POI dialog at a time, run modally through the
// prompt runner; requests that arrive while it is open are dropped.
#include "poi/plugin/poi_plugin.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/widgets/prompt_runner.h"
#include "host_api/workspace/i_workspace.h"

#include <QDialog>

namespace vemo::kairon::pilot_deck {

namespace {

// Positions from −1000 m to 1000 m.
const QRectF positionRange(-1000, -1000, 2000, 2000);

// Ends the flow's hold on the dialog however the flow ends.
class DialogHold {
public:
    // slot_ refers to the plug-in's currentDialog_, so from here until the flow returns the slot
    // is taken and a further create or edit request ends at its first check.
    DialogHold(std::unique_ptr<IPoiInfoDialog>& slot, std::unique_ptr<IPoiInfoDialog> dialog) : slot_(slot)
    {
        slot_ = std::move(dialog);
    }
    ~DialogHold() { slot_.reset(); }
    // A copy would empty the slot at its own end, while the flow still uses the dialog.
    DialogHold(const DialogHold&) = delete;
    DialogHold& operator=(const DialogHold&) = delete;

private:
    std::unique_ptr<IPoiInfoDialog>& slot_;
};

} // namespace

void PoiPlugin::requestCreatePoi(const core::Pose& pose, const core::Metadata& metadata)
{
    // The agent answers this signal with its own slot on the same thread, so the emit returns
    // after the modal flow has ended.
    emit signalAgent_.sigReqCreateNewPoi(pose, metadata);
}

void PoiPlugin::requestEditPoi(const std::string& id)
{
    emit signalAgent_.sigReqEditPoi(QString::fromStdString(id));
}

bool PoiPlugin::runDialog(IPoiInfoDialog& dialog, const core::PoseEntry& entry, bool isNewPoi)
{
    dialog.setPositionRange(positionRange);
    dialog.setEntry(isNewPoi, entry);
    placeDialogNearPoint(&dialog.dialog(), entry.pose.x, entry.pose.y);
    return PromptRunner::current().runDialog(dialog.dialog()) == QDialog::Accepted;
}

void PoiPlugin::createNewPoi(const core::Pose& pose, const core::Metadata& metadata)
{
    if (currentDialog_ || !dialogFactory_) {
        return;
    }
    // The selection doubles as the store of the previewed POI, so the old picks must go before the
    // new entry is put in.
    selectedPois_.clear();
    emit signalAgent_.sigUpdatePois();
    leaveSelectPoiWorkmode();

    const std::string id = generatePoiId();
    // The selection is empty by now, so a clash here is with the robot's POI map.
    if (isPoiIdUsed(id)) {
        poiLogger_.error("POI ID (%s) already exists.", id.c_str());
        showCriticalMessage(nullptr, "Error", QString("POI ID (%1) already exists.").arg(QString::fromStdString(id)));
        return;
    }
    DialogHold hold(currentDialog_, dialogFactory_(shared_from_this()));
    core::PoseEntry entry;
    entry.name = id;
    entry.pose = pose;
    entry.metadata = metadata;
    entry.metadata["display_name"] = "unnamed";
    // Drawn as the POI being made while the dialog is open.
    selectedPois_[id] = entry;
    const bool accepted = runDialog(*currentDialog_, entry, true);
    // Cleared before the result is looked at, so the preview goes after a cancel too.
    selectedPois_.clear();
    if (!accepted) {
        return;
    }
    QString error;
    // Read from the dialog, since entry still holds the starting values; hold keeps the dialog
    // alive until the return.
    if (!addPoi(&error, currentDialog_->entry())) {
        poiLogger_.error("failed to add new POI entry: %s", error.toStdString().c_str());
        showCriticalMessage(nullptr, "Error", error);
    }
}

void PoiPlugin::editPoi(const QString& id)
{
    if (currentDialog_ || !dialogFactory_) {
        return;
    }
    IRobotData* data = currentMutableRobotData();
    core::PoseEntry entry;
    // entry is a copy, so nothing stored changes while the dialog is open; an unknown id opens no
    // dialog.
    if (!data || !data->getPoi(id.toStdString(), entry)) {
        return;
    }
    DialogHold hold(currentDialog_, dialogFactory_(shared_from_this()));
    const bool accepted = runDialog(*currentDialog_, entry, false);
    // The robot may have gone while the dialog was open.
    data = currentMutableRobotData();
    if (!data) {
        return;
    }
    if (accepted && storeEditedPoi(*data, currentDialog_->entry()) == StoreResult::noController) {
        poiLogger_.error("failed to edit POI %s: no robot controller", entry.name.c_str());
        showCriticalMessage(nullptr, "Error", "no robot controller");
        return;
    }
    // Reached after a cancel as well as after an accepted edit.
    announceChange(*data);
}

void PoiPlugin::previewDialogEntry()
{
    if (!currentDialog_ || !currentDialog_->isNewPoi()) {
        return;
    }
    // The key stays the id the dialog was opened with, so the preview is found even when the
    // entry's name has changed since.
    const auto previewed = selectedPois_.find(currentDialog_->initialEntry().name);
    if (previewed != selectedPois_.end()) {
        previewed->second = currentDialog_->entry();
    }
}

void PoiPlugin::placeDialogNearPoint(QWidget* dialog, double x, double y)
{
    const auto space = workspace();
    QPoint at;
    // at is filled by mapToScreen, so it may be read only after that call succeeded; otherwise the
    // dialog is not moved.
    if (!dialog || !space || !space->mapToScreen(MapPoint{static_cast<float>(x), static_cast<float>(y)}, at)) {
        return;
    }
    const QSize view = space->viewSize();
    if (at.x() < 0 || at.x() > view.width() || at.y() < 0 || at.y() > view.height()) {
        return;
    }
    // The dialog goes to the side with more room. In an 800 by 600 view, a 300 by 200 dialog for
    // the point (100, 500) gets left 100 + 32 = 132 and top 500 - 200 - 32 = 268.
    const QSize size = dialog->size();
    const int left = at.x() < view.width() / 2 ? at.x() + 32 : at.x() - size.width() - 32;
    const int top = at.y() < view.height() / 2 ? at.y() + 32 : at.y() - size.height() - 32;
    dialog->move(space->mapToGlobal(QPoint(left, top)));
}

} // namespace vemo::kairon::pilot_deck
