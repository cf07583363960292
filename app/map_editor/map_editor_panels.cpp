/*
 * Turns the side panels' button presses into tool changes and edits of the client data model, then
 * works out again which buttons can be used. Tool buttons go through the command manager and end
 * in updateButtonStates(), which derives its result from the model, the selection and the
 * selector's kind. Dialog edits work on a copy and store it once the dialog accepts: first in the
 * model, then in the selection, then by signal, so a listener finds both up to date. open() has to
 * run before any work on areas, because it fills the selector that currentAreaUsage() reads.
 */
#include "map_editor/map_editor_panels.h"

#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "map_editor/artifact_usage_meta_type.h"
#include "map_editor/live_robot.h"
#include "map_editor/map_editor_text.h"
#include "map_editor/nrvn_map_editor_form_ui.h"
#include "map_editor/nrvn_map_editor_frm_cmd_mgr.h"
#include "map_editor/nvrn_points_manager_widget.h"
#include "map_editor/nvrn_restricted_points_manager_widget.h"
#include "host_api/services/i_robot.h"
#include "views/nrvn_map_editor_map_view.h"
#include "host_api/widgets/prompt_runner.h"
#include "workspace/i_main_window_shell.h"
#include "workspace/i_map_editor_layer_editors.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDockWidget>
#include <QStyle>
#include <QToolButton>

namespace vemo::kairon::pilot_deck {

namespace {

using Tool = MapEditorTool;
using features::artifact_provider::ArtifactUsage;
// The two usages with scheduling-point docks, kept as ints so that they compare directly with the
// editor keys and with currentAreaUsage().
constexpr int elevatorUsage = static_cast<int>(ArtifactUsage::ElevatorArea);
constexpr int restrictedUsage = static_cast<int>(ArtifactUsage::RestrictedArea);

// With singlePrecision each coordinate is rounded to float and widened again, so 0.1 is stored as
// about 0.1000000015; without it the doubles pass unchanged. The third member is 0 in both cases,
// and an empty list gives an empty vector.
std::vector<core::Location> locationsOf(const QList<QPointF>& points, bool singlePrecision)
{
    std::vector<core::Location> out;
    for (const QPointF& point : points) {
        if (singlePrecision)
            out.push_back(core::Location{static_cast<float>(point.x()), static_cast<float>(point.y()), 0});
        else
            out.push_back(core::Location{point.x(), point.y(), 0});
    }
    return out;
}

} // namespace

// Keeps references and pointers without taking ownership, so all of them must outlive the panels.
// The selector is not filled until open().
MapEditorPanels::MapEditorPanels(const NrvnMapEditorFormUi& ui, NrvnMapEditorFrmCmdMgr& tools,
                                 NrvnRobotClientDataModel& model, IMapEditorLayerEditors* editors,
                                 IMainWindowShell* shell, QWidget& window)
    : ui_(ui), tools_(tools), model_(model), editors_(editors), shell_(shell), window_(window)
{
}

// A usage without a case gives a null string; its selector entry would then show no text but still
// carry the usage as data.
QString MapEditorPanels::areaTypeName(int usage)
{
    switch (static_cast<ArtifactUsage>(usage)) {
    case ArtifactUsage::VirtualWall: return mapEditorText("Virtual Wall");
    case ArtifactUsage::VirtualTrack: return mapEditorText("Virtual Track");
    case ArtifactUsage::ScheduleArea: return mapEditorText("Schedule Area");
    case ArtifactUsage::MaintenanceArea: return mapEditorText("Maintenance Area");
    case ArtifactUsage::ForbiddenArea: return mapEditorText("Forbidden Area");
    case ArtifactUsage::UltrasonicDisableArea: return mapEditorText("Ultrasonic Disable Area");
    case ArtifactUsage::ElevatorArea: return mapEditorText("Elevator Area");
    case ArtifactUsage::DangerousArea: return mapEditorText("Dangerous Area");
    case ArtifactUsage::CoverageArea: return mapEditorText("Coverage Area");
    case ArtifactUsage::RestrictedArea: return mapEditorText("Restricted Area");
    default: return QString();
    }
}

void MapEditorPanels::open(bool live)
{
    // Set before the fill, which reads it to decide which kinds to offer.
    live_ = live;
    fillAreaTypeSelector();
}

void MapEditorPanels::fillAreaTypeSelector()
{
    // Clearing and refilling would otherwise emit index changes while the list is half built, and
    // slots would read a kind that is about to go.
    const QSignalBlocker quiet(ui_.cmbBoxType);
    ui_.cmbBoxType->clear();
    if (editors_ != nullptr) {
        for (int key : editors_->areaEditorKeys()) {
            if (!live_ && (key == elevatorUsage || key == restrictedUsage)) continue;
            // The usage travels as the item's data in the enum type, which is the type
            // currentAreaUsage() asks for; the shown text is not read back.
            ui_.cmbBoxType->addItem(areaTypeName(key), QVariant::fromValue(static_cast<ArtifactUsage>(key)));
        }
    }
    // The first kind is selected, or none when there are no editors or all keys were skipped.
    ui_.cmbBoxType->setCurrentIndex(ui_.cmbBoxType->count() > 0 ? 0 : -1);
    // The selector keeps its narrow fixed size; its list opens as wide as the
    // longest kind ("Dangerous Area") and the menu-like margins the style draws
    // items with (which the list's own size hint leaves out), so no name is shortened.
    QAbstractItemView* list = ui_.cmbBoxType->view();
    int widest = 0;
    for (int i = 0; i < ui_.cmbBoxType->count(); ++i)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(ui_.cmbBoxType->itemText(i)));
    // The scroll bar's width is included so that a bar does not cover the text. With a widest name
    // of 100 pixels, an average character of 6, a frame of 1 and a bar of 16, the list is at least
    // 100 + 24 + 2 + 16 = 142 wide.
    list->setMinimumWidth(widest + 4 * list->fontMetrics().averageCharWidth() + 2 * list->frameWidth() +
                          list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
}

int MapEditorPanels::currentAreaUsage() const
{
    // Without a current item the data is an invalid variant, which cannot convert, hence the 0.
    const QVariant data = ui_.cmbBoxType->currentData();
    return data.canConvert<ArtifactUsage>() ? static_cast<int>(data.value<ArtifactUsage>()) : 0;
}

void MapEditorPanels::refreshView()
{
    ui_.nrvnMapView->reload();
    ui_.nrvnMapView->update();
}

void MapEditorPanels::toggleTool(QToolButton* button, MapEditorTool tool)
{
    // Qt flips a checkable button before it emits clicked(), so this reads the new state: checked
    // means start the tool, unchecked means the user has just switched it off.
    if (button->isChecked())
        tools_.selectTool(tool, button);
    else
        tools_.selectTool(Tool::Prepare, ui_.btnCmdNormalMode);
    updateButtonStates();
}

void MapEditorPanels::toggleToolWithKind(QToolButton* button, MapEditorTool tool, int kind)
{
    if (button->isChecked())
        tools_.selectToolWithKind(tool, button, kind);
    else
        tools_.selectTool(Tool::Prepare, ui_.btnCmdNormalMode);
    updateButtonStates();
}

void MapEditorPanels::toggleAreaTool(QToolButton* button, MapEditorTool tool)
{
    toggleToolWithKind(button, tool, currentAreaUsage());
}

void MapEditorPanels::toggleAreaMove()
{
    // Read once, so that the tool and the closing of the docks below go by the same kind.
    const int kind = currentAreaUsage();
    toggleToolWithKind(ui_.btnRectMove, Tool::MoveArea, kind);
    // Closes the docks whether the move was just switched on or off. updateButtonStates() has
    // already run by now and keeps their buttons disabled while the move button is checked.
    if (kind == elevatorUsage) closeElevatorDocks();
    if (kind == restrictedUsage) closeRestrictedDock();
}

void MapEditorPanels::selectNormalMode()
{
    tools_.selectTool(Tool::Prepare, ui_.btnCmdNormalMode);
    updateButtonStates();
}

void MapEditorPanels::backToNormalMode()
{
    // The tool changes first, so that the button states and the repaint reflect normal mode.
    selectNormalMode();
    refreshView();
}

void MapEditorPanels::eraseSelectedWalls()
{
    tools_.eraseSelectedWalls();
    backToNormalMode();
}

void MapEditorPanels::eraseSelectedTracks()
{
    tools_.eraseSelectedTracks();
    backToNormalMode();
}

void MapEditorPanels::clearWalls()
{
    model_.data().virtualWallsChanged = true;
    // Emptied before backToNormalMode(), whose button update then finds no walls and disables the
    // four wall buttons.
    model_.data().virtualWalls.clear();
    backToNormalMode();
}

void MapEditorPanels::clearTracks()
{
    model_.data().virtualTracksChanged = true;
    model_.data().virtualTracks.clear();
    backToNormalMode();
}

void MapEditorPanels::eraseSelectedAreas()
{
    tools_.eraseSelectedAreas();
    backToNormalMode();
}

void MapEditorPanels::clearAreas()
{
    model_.data().rectangleAreasChanged = true;
    // Areas of other kinds stay, so the area buttons can remain enabled: with 3 forbidden and 2
    // elevator areas and the selector on forbidden, 2 areas are left and select and clear stay
    // available.
    model_.data().clearRectangleAreas(currentAreaUsage());
    backToNormalMode();
}

void MapEditorPanels::editSelectedArea()
{
    auto& selection = tools_.areaSelection();
    if (selection.size() != 1 || editors_ == nullptr) return;
    // The dialog edits this copy, so a cancelled edit leaves the map and the selection as they
    // were.
    auto copy = selection.front();
    if (!editors_->editArea(&copy)) return;
    model_.data().rectangleAreasChanged = true;
    tools_.replaceRectangleArea(copy);
    // The selection holds its own copy of the area, so it is updated as well as the map. This must
    // come before the signals, since reloading the docks reads the area from the selection.
    selection.front() = copy;
    editors_->setRectangleAreas(static_cast<int>(copy.usage), selection);
    emit artifactChanged();
    if (copy.usage == ArtifactUsage::ElevatorArea) emit elevatorAreaChanged();
    if (copy.usage == ArtifactUsage::RestrictedArea) emit restrictedAreaChanged();
}

void MapEditorPanels::editSelectedPoi()
{
    auto& selection = tools_.poiSelection();
    if (selection.empty() || editors_ == nullptr) return;
    // Just the first selected point is edited; the old entry is kept to recognise a rename and to
    // find the point under its former name.
    const core::PoseEntry before = selection.front();
    core::PoseEntry edited = before;
    if (!editors_->editPoi(poiEditorKey, &edited)) return;
    // Points are looked up by name, so a rename is an erase and an add, while other edits change
    // the entry in place.
    if (edited.name != before.name) {
        core::PoseEntry existing;
        // The check comes before the erase, so a refused rename loses nothing: renaming A to B
        // while B exists warns and leaves both.
        if (model_.getPoi(edited.name, existing)) {
            MessageBoxPrompt prompt;
            prompt.icon = QMessageBox::Warning;
            prompt.title = mapEditorText("Edit POI");
            prompt.text = mapEditorText("A point of interest named \"%1\" exists already.")
                              .arg(QString::fromStdString(edited.name));
            prompt.parent = &window_;
            PromptRunner::current().askMessageBox(prompt);
            return;
        }
        model_.erasePoi(before.name);
        model_.addPoi(edited);
    } else if (!model_.editPoi(edited)) {
        // The model did not take the edit, so the selection stays as it was and no change is
        // announced.
        return;
    }
    // Without this a later erase would look for the old name, as eraseSelectedPois() goes by the
    // names in the selection.
    selection.front() = edited;
    emit artifactChanged();
}

void MapEditorPanels::eraseSelectedPois()
{
    auto& selection = tools_.poiSelection();
    if (selection.empty()) return;
    for (const auto& poi : selection) model_.erasePoi(poi.name);
    // Emptied after the loop, which still reads the names from it.
    selection.clear();
    emit artifactChanged();
}

void MapEditorPanels::clearPois()
{
    model_.clearPois();
    // The selection holds copies, which would otherwise outlive the points just cleared.
    tools_.poiSelection().clear();
    emit artifactChanged();
}

void MapEditorPanels::showElevatorPoints(bool checked)
{
    const auto& selection = tools_.areaSelection();
    if (selection.size() != 1) return;
    // Front and rear are decided apart, so one dock can open while the other closes because its
    // list did not take the area. When unchecked, the list is not loaded at all. Unless exactly
    // one area is selected, both docks stay as they are.
    const auto show = [&](QDockWidget* dock, NvrnPointsManagerWidget* list, bool rear) {
        if (checked && list->loadElevatorArea(selection.front(), rear))
            dock->show();
        else
            dock->close();
    };
    show(ui_.frontEleSchePointsDock, ui_.frontElePointsListWidget, false);
    show(ui_.rearEleSchePointsDock, ui_.rearElePointsListWidget, true);
}

void MapEditorPanels::showRestrictedPoints(bool checked)
{
    const auto& selection = tools_.areaSelection();
    if (selection.size() != 1) return;
    if (checked && ui_.restrictedSchedulingPointsListWidget->loadFromArea(selection.front()))
        ui_.restrictedSchedulingPointsDock->show();
    else
        ui_.restrictedSchedulingPointsDock->close();
}

void MapEditorPanels::reloadElevatorPoints()
{
    // One visible dock is enough to load both lists again; the other dock then opens too if its
    // list takes the area.
    if (ui_.frontEleSchePointsDock->isVisible() || ui_.rearEleSchePointsDock->isVisible()) showElevatorPoints(true);
}

void MapEditorPanels::reloadRestrictedPoints()
{
    if (ui_.restrictedSchedulingPointsDock->isVisible()) showRestrictedPoints(true);
}

void MapEditorPanels::closeElevatorDocks()
{
    ui_.frontEleSchePointsDock->close();
    ui_.rearEleSchePointsDock->close();
    // Keeps the button in step with the closed docks; setChecked() emits toggled() but not
    // clicked().
    ui_.btnElePoints->setChecked(false);
}

void MapEditorPanels::closeRestrictedDock()
{
    ui_.restrictedSchedulingPointsDock->close();
    ui_.btnRestrictedPoints->setChecked(false);
}

void MapEditorPanels::setElevatorPoints(bool rear, const QList<QPointF>& points)
{
    tools_.setElevatorSchedulingPoints(rear, locationsOf(points, false));
}

void MapEditorPanels::setRestrictedPoints(const QList<QPointF>& points)
{
    tools_.setRestrictedSchedulingPoints(locationsOf(points, true));
}

void MapEditorPanels::updateRobotButtons()
{
    // A robot retried or silent keeps its pause flags shown, but takes no request.
    const bool answers = liveRobotAnswers(shell_);
    for (QToolButton* button : {ui_.btnDownloadFromKairon, ui_.btnUploadToKairon, ui_.btnUploadRobotPose,
                                ui_.btnUploadHomeDockPose, ui_.btnPauseLocalization, ui_.btnPauseMapping})
        button->setEnabled(answers);
    // Without a selected robot there is no pause to show, so the marks go. The shell is tested
    // first because it may be null.
    if (shell_ == nullptr || shell_->selectedRobot() == nullptr) {
        ui_.btnPauseMapping->setChecked(false);
        ui_.btnPauseLocalization->setChecked(false);
    }
}

// Computes the states from scratch, so it has to be called again after each change to the model,
// the selection, the selector or the tool.
void MapEditorPanels::updateButtonStates()
{
    updateRobotButtons();
    ui_.btnInitHomeDockPose->setEnabled(true);

    const auto& data = model_.data();
    // Select and clear need at least one line; move and erase also need canMove. With 3 walls and
    // canMoveWalls() false, select and clear are enabled and the other two disabled.
    const auto lines = [](bool any, bool canMove, QToolButton* select, QToolButton* move, QToolButton* erase,
                          QToolButton* clear) {
        select->setEnabled(any);
        clear->setEnabled(any);
        move->setEnabled(any && canMove);
        erase->setEnabled(any && canMove);
    };
    lines(!data.virtualWalls.empty(), tools_.canMoveWalls(), ui_.btnSelectWall, ui_.btnMoveWall, ui_.btnEraseWall,
          ui_.btnClearWalls);
    lines(!data.virtualTracks.empty(), tools_.canMoveTracks(), ui_.btnSelectTrack, ui_.btnMoveTrack,
          ui_.btnEraseTrack, ui_.btnClearTracks);

    // The null test comes first, so the count is asked of a real map only.
    const bool areas = !data.rectangleAreaMap.isNull() && data.rectangleAreaMap.getAreaCount() > 0;
    if (areas) {
        ui_.btnRectSelect->setEnabled(true);
        ui_.btnRectClear->setEnabled(true);
        const int usage = currentAreaUsage();
        ui_.btnElePoints->setVisible(usage == elevatorUsage);
        ui_.btnRestrictedPoints->setVisible(usage == restrictedUsage);
        const int selected = tools_.selectedAreaCount();
        if (selected > 0) {
            ui_.btnRectMove->setEnabled(true);
            ui_.btnRectErase->setEnabled(true);
            ui_.btnRectEdit->setEnabled(selected == 1);
            // The docks work on a single area and not during a move. Two selected areas allow move
            // and erase but neither edit nor points; one area with the move button checked allows
            // edit but not points.
            const bool points = selected == 1 && !ui_.btnRectMove->isChecked();
            ui_.btnElePoints->setEnabled(points);
            ui_.btnRestrictedPoints->setEnabled(points);
        } else {
            ui_.btnRectErase->setEnabled(false);
            ui_.btnElePoints->setEnabled(false);
            ui_.btnRestrictedPoints->setEnabled(false);
        }
    } else {
        for (QToolButton* button :
             {ui_.btnRectSelect, ui_.btnRectMove, ui_.btnRectEdit, ui_.btnRectErase, ui_.btnRectClear})
            button->setEnabled(false);
        ui_.btnElePoints->setVisible(false);
        ui_.btnRestrictedPoints->setVisible(false);
    }

    const bool pois = !data.pois.empty();
    const bool poisSelected = !tools_.selectedPois().empty();
    ui_.btnPoiSelect->setEnabled(pois);
    ui_.btnPoiClear->setEnabled(pois);
    for (QToolButton* button : {ui_.btnPoiEdit, ui_.btnPoiErase, ui_.btnQueuePoiAdd})
        button->setEnabled(pois && poisSelected);
    ui_.btnPoiAdd->setEnabled(true);

    // The last home dock cannot be erased here: one dock disables the button, two enable it.
    ui_.btnEraseHomeDock->setEnabled(data.homeDocks.size() > 1);
    if (!live_) {
        ui_.btnSaveFile->setText(mapEditorText("Save"));
        ui_.btnLoadFile->hide();
    }
}

} // namespace vemo::kairon::pilot_deck
