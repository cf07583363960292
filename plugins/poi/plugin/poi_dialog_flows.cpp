/*
 * Runs the create and edit dialogs and hands an accepted entry to the store. Each flow puts its
 * dialog into currentDialog_ for its whole run; a modal dialog still lets events arrive, and the
 * occupied slot is what turns a second request away and what previewDialogEntry reads. A new POI
 * sits in selection_ while its dialog is open and leaves it before the store is called. Robot data
 * is fetched afresh after the edit dialog, not kept across it.
 */
#include "poi/plugin/poi_dialog_flows.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/widgets/prompt_runner.h"
#include "poi/plugin/poi_change_text.h"
#include "poi/plugin/poi_robot_sync.h"
#include "poi/records/poi_id.h"
#include "host_api/workspace/i_workspace.h"

#include <QDialog>

namespace vemo::kairon::pilot_deck {

namespace {

// Positions from −1000 m to 1000 m.
const QRectF positionRange(-1000, -1000, 2000, 2000);

// Ends the flow's hold on the dialog however the flow ends.
class DialogHold {
public:
    DialogHold(std::unique_ptr<IPoiInfoDialog>& slot, std::unique_ptr<IPoiInfoDialog> dialog) : slot_(slot)
    {
        slot_ = std::move(dialog);
    }
    ~DialogHold() { slot_.reset(); }
    // A copy would empty the slot when it is destroyed, while the flow still uses the dialog.
    DialogHold(const DialogHold&) = delete;
    DialogHold& operator=(const DialogHold&) = delete;

private:
    std::unique_ptr<IPoiInfoDialog>& slot_;
};

} // namespace

PoiDialogFlows::PoiDialogFlows(PoiPluginCalls calls, PoiRobotSync& store, PoiSelection& selection,
                               const system::util::Logger& log)
    : calls_(std::move(calls)), store_(store), selection_(selection), log_(log)
{
}

bool PoiDialogFlows::runDialog(IPoiInfoDialog& dialog, const core::PoseEntry& entry, bool isNewPoi)
{
    dialog.setPositionRange(positionRange);
    dialog.setEntry(isNewPoi, entry);
    placeDialogNearPoint(&dialog.dialog(), entry.pose.x, entry.pose.y);
    return PromptRunner::current().runDialog(dialog.dialog()) == QDialog::Accepted;
}

void PoiDialogFlows::createNewPoi(const core::Pose& pose, const core::Metadata& metadata)
{
    if (currentDialog_ || !open_) {
        return;
    }
    // Must come before the id check: idUsed also looks into this selection, so afterwards only the
    // robot's POIs can clash. It also leaves the preview as the only selected entry.
    selection_.clear();
    calls_.announce();
    calls_.leaveSelectWorkmode();

    const std::string id = generatePoiId();
    if (calls_.idUsed(id)) {
        log_.error("POI ID (%s) already exists.", id.c_str());
        showCriticalMessage(nullptr, QObject::tr("Error"), QObject::tr("POI ID (%1) already exists.").arg(QString::fromStdString(id)));
        return;
    }
    DialogHold hold(currentDialog_, open_());
    core::PoseEntry entry;
    entry.name = id;
    entry.pose = pose;
    entry.metadata = metadata;
    // Replaces a display name that came with metadata; the other keys are kept.
    entry.metadata["display_name"] = "unnamed";
    // Drawn as the POI being made while the dialog is open.
    selection_[id] = entry;
    const bool accepted = runDialog(*currentDialog_, entry, true);
    // The preview goes whether the dialog was accepted or cancelled, and before addPoi, so the
    // generated id no longer counts as used by the selection.
    selection_.clear();
    if (!accepted) {
        return;
    }
    QString error;
    if (!store_.addPoi(&error, currentDialog_->entry())) {
        log_.error("failed to add new POI entry: %s", error.toStdString().c_str());
        // Empty once the robot's loss was said as an unfinished action.
        if (!error.isEmpty()) showCriticalMessage(nullptr, QObject::tr("Error"), error);
    }
}

void PoiDialogFlows::editPoi(const QString& id)
{
    if (currentDialog_ || !open_) {
        return;
    }
    IRobotData* data = calls_.data();
    core::PoseEntry entry;
    if (!data || !data->getPoi(id.toStdString(), entry)) {
        return;
    }
    DialogHold hold(currentDialog_, open_());
    const bool accepted = runDialog(*currentDialog_, entry, false);
    // The robot may have gone while the dialog was open.
    data = calls_.data();
    if (!data) {
        return;
    }
    // A cancelled dialog is treated as refused: nothing is stored, but the change is still
    // announced below.
    const auto stored = accepted ? store_.storeEditedPoi(*data, currentDialog_->entry())
                                 : PoiRobotSync::StoreResult::refused;
    if (stored == PoiRobotSync::StoreResult::noController) {
        log_.error("failed to edit POI %s: no robot controller", entry.name.c_str());
        showCriticalMessage(nullptr, QObject::tr("Error"), withPoiLine(QObject::tr("no robot controller"), {entry}));
        return;
    }
    store_.announceChange(*data);
    // Said after the announcement, and with the dialog's entry, so the text shows the values the
    // operator just entered.
    if (stored == PoiRobotSync::StoreResult::unanswered) store_.sayUnanswered("edit POI", {currentDialog_->entry()});
}

void PoiDialogFlows::previewDialogEntry()
{
    if (!currentDialog_ || !currentDialog_->isNewPoi()) {
        return;
    }
    // The preview stays under the generated id it was inserted with. The id field may hold
    // something else by now, so the lookup uses the initial name.
    const auto previewed = selection_.find(currentDialog_->initialEntry().name);
    if (previewed != selection_.end()) {
        previewed->second = currentDialog_->entry();
    }
}

void PoiDialogFlows::placeDialogNearPoint(QWidget* dialog, double x, double y) const
{
    const auto space = calls_.workspace();
    QPoint at;
    // When the point cannot be mapped, or lies outside the view as checked next, the dialog is not
    // moved.
    if (!dialog || !space || !space->mapToScreen(MapPoint{static_cast<float>(x), static_cast<float>(y)}, at)) {
        return;
    }
    const QSize view = space->viewSize();
    if (at.x() < 0 || at.x() > view.width() || at.y() < 0 || at.y() > view.height()) {
        return;
    }
    const QSize size = dialog->size();
    // In a view 800 wide, a point at x = 100 puts the left edge at 132; a point at x = 700 with a
    // dialog 300 wide gives 700 - 300 - 32 = 368. A point exactly in the middle counts as the
    // right half. The top edge works the same way with heights.
    const int left = at.x() < view.width() / 2 ? at.x() + 32 : at.x() - size.width() - 32;
    const int top = at.y() < view.height() / 2 ? at.y() + 32 : at.y() - size.height() - 32;
    dialog->move(space->mapToGlobal(QPoint(left, top)));
}

} // namespace vemo::kairon::pilot_deck
