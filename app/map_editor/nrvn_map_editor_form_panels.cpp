// The map editor window's panels: the slots behind the view buttons and the
// tab pages, the area-type selector, the scheduling-point docks, and the rule
// that enables, shows and hides the buttons after every change.
#include "map_editor/nrvn_map_editor_form.h"

#include "map_editor/artifact_usage_meta_type.h"
#include "map_editor/map_editor_text.h"
#include "map_editor/nvrn_points_manager_widget.h"
#include "map_editor/nvrn_restricted_points_manager_widget.h"
#include "host_api/services/i_robot.h"
#include "views/nrvn_map_editor_map_view.h"
#include "host_api/widgets/prompt_runner.h"
#include "workspace/i_main_window_shell.h"
#include "workspace/i_map_editor_layer_editors.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QToolButton>

namespace vemo::kairon::pilot_deck {

namespace {

using Tool = MapEditorTool;
using features::artifact_provider::ArtifactUsage;
using View = robot_platforms::kairon::gui::NrvnMapEditorMapView;
// Selector keys, tool kinds and currentAreaUsage all carry an area usage as a plain int, so these
// two are cast once and can be compared with them directly.
constexpr int elevatorUsage = static_cast<int>(ArtifactUsage::ElevatorArea);
constexpr int restrictedUsage = static_cast<int>(ArtifactUsage::RestrictedArea);

// Copies the points in order into locations whose third coordinate is 0. With singlePrecision each
// coordinate is rounded to float on the way, so 0.1 arrives as about 0.100000001; without it the
// value is passed on unrounded. An empty list gives an empty vector.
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

// Gives the selector label for a usage passed as an int. A value without a case yields a null
// string, which fillAreaTypeSelector would add as a blank entry, so a new usage that can be edited
// needs its own case here.
QString NrvnMapEditorForm::areaTypeName(int usage)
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

// Connects the widgets to their slots. The widgets must exist before this runs, and it must run
// once only: Qt keeps duplicate connections, so after a second call one click would run its slot
// twice, switching a tool or erasing twice.
void NrvnMapEditorForm::connectPanels()
{
    // The slot type has no parameters, so Qt drops the checked flag that clicked carries. Slots
    // that depend on that flag are connected separately below.
    const auto click = [this](QToolButton* button, void (NrvnMapEditorForm::*slot)()) {
        connect(button, &QToolButton::clicked, this, slot);
    };
    click(ui_.btnCmdNormalMode, &NrvnMapEditorForm::onBtnCmdNormalModeClicked);
    click(ui_.btnCameraRotate, &NrvnMapEditorForm::onBtnCameraRotateClicked);
    click(ui_.btnCameraTranslate, &NrvnMapEditorForm::onBtnCameraTranslateClicked);
    click(ui_.btnZoomOut, &NrvnMapEditorForm::onBtnZoomOutClicked);
    click(ui_.btnZoomIn, &NrvnMapEditorForm::onBtnZoomInClicked);
    click(ui_.btnDownloadFromKairon, &NrvnMapEditorForm::onBtnDownloadFromKaironClicked);
    click(ui_.btnSaveFile, &NrvnMapEditorForm::onBtnSaveToFileClicked);
    click(ui_.btnLoadFile, &NrvnMapEditorForm::onBtnLoadFromFileClicked);
    click(ui_.btnUploadToKairon, &NrvnMapEditorForm::onBtnUploadToKaironClicked);
    click(ui_.btnPauseMapping, &NrvnMapEditorForm::onBtnPauseMappingClicked);
    click(ui_.btnPauseLocalization, &NrvnMapEditorForm::onBtnPauseLocalizationClicked);
    click(ui_.btnUploadRobotPose, &NrvnMapEditorForm::onBtnUploadRobotPoseClicked);
    click(ui_.btnInitHomeDockPose, &NrvnMapEditorForm::onBtnInitHomeDockPoseClicked);
    click(ui_.btnUploadHomeDockPose, &NrvnMapEditorForm::onBtnUploadHomeDockPoseClicked);
    click(ui_.btnEraseHomeDock, &NrvnMapEditorForm::onBtnEraseHomeDockClicked);
    click(ui_.btnEraserWhite, &NrvnMapEditorForm::onBtnEraserWhiteClicked);
    click(ui_.btnEraserGrey, &NrvnMapEditorForm::onBtnEraserGreyClicked);
    click(ui_.btnEraserBlack, &NrvnMapEditorForm::onBtnEraserBlackClicked);
    click(ui_.btnLineWall, &NrvnMapEditorForm::onBtnLineWallClicked);
    click(ui_.btnCurveWall, &NrvnMapEditorForm::onBtnCurveWallClicked);
    click(ui_.btnRectangleWall, &NrvnMapEditorForm::onBtnRectangleWallClicked);
    click(ui_.btnSelectWall, &NrvnMapEditorForm::onBtnSelectWallClicked);
    click(ui_.btnMoveWall, &NrvnMapEditorForm::onBtnMoveWallClicked);
    click(ui_.btnEraseWall, &NrvnMapEditorForm::onBtnEraseWallClicked);
    click(ui_.btnClearWalls, &NrvnMapEditorForm::onBtnClearWallsClicked);
    click(ui_.btnLineTrack, &NrvnMapEditorForm::onBtnLineTrackClicked);
    click(ui_.btnCurveTrack, &NrvnMapEditorForm::onBtnCurveTrackClicked);
    click(ui_.btnSelectTrack, &NrvnMapEditorForm::onBtnSelectTrackClicked);
    click(ui_.btnMoveTrack, &NrvnMapEditorForm::onBtnMoveTrackClicked);
    click(ui_.btnEraseTrack, &NrvnMapEditorForm::onBtnEraseTrackClicked);
    click(ui_.btnClearTracks, &NrvnMapEditorForm::onBtnClearTracksClicked);
    click(ui_.btnRectAdd, &NrvnMapEditorForm::onBtnRectAddClicked);
    click(ui_.btnRectSelect, &NrvnMapEditorForm::onBtnRectSelectClicked);
    click(ui_.btnRectEdit, &NrvnMapEditorForm::onBtnRectEditClicked);
    click(ui_.btnRectMove, &NrvnMapEditorForm::onBtnRectMoveClicked);
    click(ui_.btnRectErase, &NrvnMapEditorForm::onBtnRectEraseClicked);
    click(ui_.btnRectClear, &NrvnMapEditorForm::onBtnRectClearClicked);
    click(ui_.btnPoiAdd, &NrvnMapEditorForm::onBtnPoiAddClicked);
    click(ui_.btnPoiSelect, &NrvnMapEditorForm::onBtnPoiSelectClicked);
    click(ui_.btnPoiEdit, &NrvnMapEditorForm::onBtnPoiEditClicked);
    click(ui_.btnPoiErase, &NrvnMapEditorForm::onBtnPoiEraseClicked);
    click(ui_.btnPoiClear, &NrvnMapEditorForm::onBtnPoiClearClicked);
    click(ui_.btnQueuePoiAdd, &NrvnMapEditorForm::onBtnQueuePoiAddClicked);
    // These two slots take the checked flag, which decides between opening and closing the docks,
    // so they cannot go through the helper above.
    connect(ui_.btnElePoints, &QToolButton::clicked, this, &NrvnMapEditorForm::onBtnAddElevatorSchePointClicked);
    connect(ui_.btnRestrictedPoints, &QToolButton::clicked, this, &NrvnMapEditorForm::onBtnAddRestrictedPointClicked);
    // The cast picks the overload that passes the index. The signal also fires when code changes
    // the index, which is why fillAreaTypeSelector blocks it.
    connect(ui_.cmbBoxType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &NrvnMapEditorForm::onRectTypeChanged);
    // editingFinished comes on Enter or when the field loses focus, not at each keystroke, so a
    // half-typed number is not applied.
    for (QLineEdit* edit : {ui_.ledtRobotX, ui_.ledtRobotY, ui_.ledtRobotYaw})
        connect(edit, &QLineEdit::editingFinished, this, &NrvnMapEditorForm::onReqModifyRobotPoseByUiLineEdit);
    for (QLineEdit* edit : {ui_.ledtMapLeftLowerX, ui_.ledtMapLeftLowerY})
        connect(edit, &QLineEdit::editingFinished, this, &NrvnMapEditorForm::onReqModifyMapOriginPointByUiLineEdit);
    for (QLineEdit* edit : {ui_.ledtHomeDockX, ui_.ledtHomeDockY, ui_.ledtHomeDockYaw})
        connect(edit, &QLineEdit::editingFinished, this, &NrvnMapEditorForm::onReqModifyHomeDockPoseByUiLineEdit);
    // Both lists hear the mouse releases of the map view from the start; the connection does not
    // depend on whether their docks are open.
    for (NvrnPointsManagerWidget* list : {ui_.frontElePointsListWidget, ui_.rearElePointsListWidget})
        connect(ui_.nrvnMapView, &View::signalMouseReleased, list, &NvrnPointsManagerWidget::onMouseRealPosModify);
    connect(ui_.nrvnMapView, &View::signalMouseReleased, ui_.restrictedSchedulingPointsListWidget,
            &NvrnRestrictedPointsManagerWidget::onMouseRealPosModify);
    connect(ui_.frontElePointsListWidget, &NvrnPointsManagerWidget::signalElevatorSchePointsChanged, this,
            &NrvnMapEditorForm::onFrontElevatorSchePointsChanged);
    connect(ui_.rearElePointsListWidget, &NvrnPointsManagerWidget::signalElevatorSchePointsChanged, this,
            &NrvnMapEditorForm::onRearElevatorSchePointsChanged);
    connect(ui_.restrictedSchedulingPointsListWidget, &NvrnRestrictedPointsManagerWidget::signalRestrictedPointsChanged,
            this, &NrvnMapEditorForm::onRestrictedSchedulingPointsChanged);
    // toggled, unlike clicked, also fires when code unchecks the button. The point docks therefore
    // close whenever either select button goes off, whether by the user or by a switch to another
    // tool. Switching a button on has no effect, because both slots return on true.
    for (QToolButton* select : {ui_.btnRectSelect, ui_.btnPoiSelect}) {
        connect(select, &QToolButton::toggled, this, &NrvnMapEditorForm::elePointsDockClosed);
        connect(select, &QToolButton::toggled, this, &NrvnMapEditorForm::restrictedPointsDockClosed);
    }
}

// Rebuilds the list of area types from the keys of the layer editors. Without that service the
// selector ends up empty and currentAreaUsage returns 0.
void NrvnMapEditorForm::fillAreaTypeSelector()
{
    // Clearing, adding the first item and setting the index would each emit currentIndexChanged,
    // and onRectTypeChanged would then switch tools. The block lasts until the function returns.
    const QSignalBlocker quiet(ui_.cmbBoxType);
    ui_.cmbBoxType->clear();
    if (mapEditorViewService_) {
        for (int key : mapEditorViewService_->areaEditorKeys()) {
            // Elevator and restricted areas are offered in live mode only.
            if (!liveMode_ && (key == elevatorUsage || key == restrictedUsage)) continue;
            // The usage travels as item data, and currentAreaUsage reads it back from there, so
            // neither the order nor the wording of the entries matters to the tools.
            ui_.cmbBoxType->addItem(areaTypeName(key), QVariant::fromValue(static_cast<ArtifactUsage>(key)));
        }
    }
    ui_.cmbBoxType->setCurrentIndex(ui_.cmbBoxType->count() > 0 ? 0 : -1);
}

int NrvnMapEditorForm::currentAreaUsage() const
{
    const QVariant data = ui_.cmbBoxType->currentData();
    // An empty selector has no current item and so an invalid variant, which cannot be converted;
    // the result is then 0.
    return data.canConvert<ArtifactUsage>() ? static_cast<int>(data.value<ArtifactUsage>()) : 0;
}

// Qt flips a checkable button before it emits clicked, so isChecked here is the new state.
// Clicking an idle tool selects it; clicking the active one releases it and falls back to normal
// mode. The button must be checkable, or the fallback is taken at every click.
void NrvnMapEditorForm::toggleTool(QAbstractButton* button, MapEditorTool tool)
{
    if (button->isChecked())
        toolManager_.selectTool(tool, button);
    else
        toolManager_.selectTool(Tool::Prepare, ui_.btnCmdNormalMode);
    updateButtonStates();
}

// Works like toggleTool but passes a kind along: 0 from the wall tools, 1 from the track tools,
// and the selected usage from the area tools. The kind is not used when the button goes off.
void NrvnMapEditorForm::toggleToolWithKind(QAbstractButton* button, MapEditorTool tool, int kind)
{
    if (button->isChecked())
        toolManager_.selectToolWithKind(tool, button, kind);
    else
        toolManager_.selectTool(Tool::Prepare, ui_.btnCmdNormalMode);
    updateButtonStates();
}

// Does not look at the checked state, so clicking this button while normal mode is on selects
// normal mode again instead of leaving no tool active.
void NrvnMapEditorForm::onBtnCmdNormalModeClicked()
{
    toolManager_.selectTool(Tool::Prepare, ui_.btnCmdNormalMode);
    updateButtonStates();
}

void NrvnMapEditorForm::onBtnCameraRotateClicked() { toggleTool(ui_.btnCameraRotate, Tool::CameraRotate); }
void NrvnMapEditorForm::onBtnCameraTranslateClicked() { toggleTool(ui_.btnCameraTranslate, Tool::CameraTranslate); }
// Zooming passes one step straight to the view, negative for out and positive for in. It selects
// no tool and leaves the button states alone.
void NrvnMapEditorForm::onBtnZoomOutClicked() { ui_.nrvnMapView->zoomBy(-1); }
void NrvnMapEditorForm::onBtnZoomInClicked() { ui_.nrvnMapView->zoomBy(1); }
void NrvnMapEditorForm::onBtnEraseHomeDockClicked() { toggleTool(ui_.btnEraseHomeDock, Tool::EraseHomeDock); }
void NrvnMapEditorForm::onBtnEraserWhiteClicked() { toggleTool(ui_.btnEraserWhite, Tool::EraserWhite); }
void NrvnMapEditorForm::onBtnEraserGreyClicked() { toggleTool(ui_.btnEraserGrey, Tool::EraserGrey); }
void NrvnMapEditorForm::onBtnEraserBlackClicked() { toggleTool(ui_.btnEraserBlack, Tool::EraserBlack); }
// Line, rectangle, select and move pass kind 0 for walls, as their track counterparts pass 1. The
// curve tools go through toggleTool and have no kind.
void NrvnMapEditorForm::onBtnLineWallClicked() { toggleToolWithKind(ui_.btnLineWall, Tool::LineWall, 0); }
void NrvnMapEditorForm::onBtnCurveWallClicked() { toggleTool(ui_.btnCurveWall, Tool::CurveWall); }
void NrvnMapEditorForm::onBtnRectangleWallClicked()
{
    toggleToolWithKind(ui_.btnRectangleWall, Tool::RectangleWall, 0);
}
void NrvnMapEditorForm::onBtnSelectWallClicked() { toggleToolWithKind(ui_.btnSelectWall, Tool::SelectWall, 0); }
void NrvnMapEditorForm::onBtnMoveWallClicked() { toggleToolWithKind(ui_.btnMoveWall, Tool::MoveWall, 0); }
void NrvnMapEditorForm::onBtnLineTrackClicked() { toggleToolWithKind(ui_.btnLineTrack, Tool::LineTrack, 1); }
void NrvnMapEditorForm::onBtnCurveTrackClicked() { toggleTool(ui_.btnCurveTrack, Tool::CurveTrack); }
void NrvnMapEditorForm::onBtnSelectTrackClicked() { toggleToolWithKind(ui_.btnSelectTrack, Tool::SelectTrack, 1); }
void NrvnMapEditorForm::onBtnMoveTrackClicked() { toggleToolWithKind(ui_.btnMoveTrack, Tool::MoveTrack, 1); }
void NrvnMapEditorForm::onBtnPoiAddClicked() { toggleTool(ui_.btnPoiAdd, Tool::AddPoi); }
void NrvnMapEditorForm::onBtnPoiSelectClicked() { toggleTool(ui_.btnPoiSelect, Tool::SelectPoi); }
void NrvnMapEditorForm::onBtnQueuePoiAddClicked() { toggleTool(ui_.btnQueuePoiAdd, Tool::AddQueuePoi); }

// The erase button is not checkable: it acts at once on the selected walls and then leaves the
// current tool, where the toggling slots would have switched one on.
void NrvnMapEditorForm::onBtnEraseWallClicked()
{
    toolManager_.eraseSelectedWalls();
    backToNormalMode();
}

void NrvnMapEditorForm::onBtnEraseTrackClicked()
{
    toolManager_.eraseSelectedTracks();
    backToNormalMode();
}

void NrvnMapEditorForm::onBtnClearWallsClicked()
{
    // The flag records that the walls were changed, which an empty list by itself could not show.
    // The track slot below follows the same pattern.
    dataModel_->data().virtualWallsChanged = true;
    dataModel_->data().virtualWalls.clear();
    backToNormalMode();
}

void NrvnMapEditorForm::onBtnClearTracksClicked()
{
    dataModel_->data().virtualTracksChanged = true;
    dataModel_->data().virtualTracks.clear();
    backToNormalMode();
}

// Runs the add handler without a click, so the outcome depends on the Add button. If it is
// checked, the new-area tool is selected again with the new usage; if not, the editor goes to
// normal mode. Either way updateButtonStates then shows the points button that fits the new type.
void NrvnMapEditorForm::onRectTypeChanged(int)
{
    onBtnRectAddClicked();
}

void NrvnMapEditorForm::onBtnRectAddClicked()
{
    toggleToolWithKind(ui_.btnRectAdd, Tool::NewArea, currentAreaUsage());
}

void NrvnMapEditorForm::onBtnRectSelectClicked()
{
    toggleToolWithKind(ui_.btnRectSelect, Tool::SelectArea, currentAreaUsage());
}

void NrvnMapEditorForm::onBtnRectMoveClicked()
{
    // Read once, so the tool and the dock rule below work with the same usage.
    const int kind = currentAreaUsage();
    toggleToolWithKind(ui_.btnRectMove, Tool::MoveArea, kind);
    // The slots act on false only, hence the argument. The docks close while the area is being
    // moved, and updateButtonStates keeps the points buttons disabled as long as Move is checked.
    if (kind == elevatorUsage) elePointsDockClosed(false);
    if (kind == restrictedUsage) restrictedPointsDockClosed(false);
}

// Edits the one selected area through the service's editor. The work is done on a copy, so a
// cancelled edit leaves the model, the selection and the changed flag untouched.
void NrvnMapEditorForm::onBtnRectEditClicked()
{
    auto& selection = toolManager_.areaSelection();
    if (selection.size() != 1 || !mapEditorViewService_) return;
    auto copy = selection.front();
    if (!mapEditorViewService_->editArea(&copy)) return;
    dataModel_->data().rectangleAreasChanged = true;
    // The model and the selection hold separate copies, so both are overwritten. The next edit
    // starts from the selection and would otherwise bring back the old values.
    toolManager_.replaceRectangleArea(copy);
    selection.front() = copy;
    // The selection holds exactly this one area here, so the layer of its usage is given just the
    // edited area.
    mapEditorViewService_->setRectangleAreas(static_cast<int>(copy.usage), selection);
    emit signalArtifactChanged();
    // The two types with scheduling points have a signal of their own in addition to the general
    // one.
    if (copy.usage == ArtifactUsage::ElevatorArea) emit signalElevatorAreaChanged();
    if (copy.usage == ArtifactUsage::RestrictedArea) emit signalRestrictedAreaChanged();
}

void NrvnMapEditorForm::onBtnRectEraseClicked()
{
    toolManager_.eraseSelectedAreas();
    backToNormalMode();
}

void NrvnMapEditorForm::onBtnRectClearClicked()
{
    dataModel_->data().rectangleAreasChanged = true;
    // Clears by the usage shown in the selector, not by the selection; an empty selector passes 0.
    dataModel_->data().clearRectangleAreas(currentAreaUsage());
    backToNormalMode();
}

// Opens or closes the front and rear docks for the single selected area. With none or several
// selected it returns first and leaves the docks as they are.
void NrvnMapEditorForm::onBtnAddElevatorSchePointClicked(bool checked)
{
    const auto& selection = toolManager_.areaSelection();
    if (selection.size() != 1) return;
    const auto show = [&](QDockWidget* dock, NvrnPointsManagerWidget* list, bool rear) {
        // The flag is tested first, so closing never loads anything. Each dock is decided by
        // itself: if the front list loads and the rear one does not, the front opens and the rear
        // closes.
        if (checked && list->loadElevatorArea(selection.front(), rear))
            dock->show();
        else
            dock->close();
    };
    show(ui_.frontEleSchePointsDock, ui_.frontElePointsListWidget, false);
    show(ui_.rearEleSchePointsDock, ui_.rearElePointsListWidget, true);
}

// The same rule as for elevator areas, with one list and one dock.
void NrvnMapEditorForm::onBtnAddRestrictedPointClicked(bool checked)
{
    const auto& selection = toolManager_.areaSelection();
    if (selection.size() != 1) return;
    if (checked && ui_.restrictedSchedulingPointsListWidget->loadFromArea(selection.front()))
        ui_.restrictedSchedulingPointsDock->show();
    else
        ui_.restrictedSchedulingPointsDock->close();
}

// Reloads the lists after an area has changed, but only if a dock is already open, so a change
// does not bring up closed docks. Passing true runs both sides, so the second dock can open too if
// its list now loads.
void NrvnMapEditorForm::onBtnElevatorAreaChanged()
{
    if (ui_.frontEleSchePointsDock->isVisible() || ui_.rearEleSchePointsDock->isVisible())
        onBtnAddElevatorSchePointClicked(true);
}

void NrvnMapEditorForm::onBtnRestrictedAreaChanged()
{
    if (ui_.restrictedSchedulingPointsDock->isVisible()) onBtnAddRestrictedPointClicked(true);
}

// Closes both docks and releases their button. The argument is the state of a select button, and
// true means there is nothing to close. setChecked emits toggled but not clicked, so the slot that
// opens the docks does not run again.
void NrvnMapEditorForm::elePointsDockClosed(bool on)
{
    if (on) return;
    ui_.frontEleSchePointsDock->close();
    ui_.rearEleSchePointsDock->close();
    ui_.btnElePoints->setChecked(false);
}

void NrvnMapEditorForm::restrictedPointsDockClosed(bool on)
{
    if (on) return;
    ui_.restrictedSchedulingPointsDock->close();
    ui_.btnRestrictedPoints->setChecked(false);
}

// The first argument tells the sides apart, false for front and true for rear, as in
// loadElevatorArea. Elevator points keep their full precision.
void NrvnMapEditorForm::onFrontElevatorSchePointsChanged(QList<QPointF> points)
{
    toolManager_.setElevatorSchedulingPoints(false, locationsOf(points, false));
}

void NrvnMapEditorForm::onRearElevatorSchePointsChanged(QList<QPointF> points)
{
    toolManager_.setElevatorSchedulingPoints(true, locationsOf(points, false));
}

// Unlike elevator points, these are rounded to float before they reach the tool manager.
void NrvnMapEditorForm::onRestrictedSchedulingPointsChanged(QList<QPointF> points)
{
    toolManager_.setRestrictedSchedulingPoints(locationsOf(points, true));
}

// Edits the first selected POI, even if several are selected. The model finds a POI by its name,
// so a rename is an erase plus an add, while an unchanged name is edited in place. Renaming A to B
// gives a warning and changes nothing if B exists; otherwise A is erased and B added.
void NrvnMapEditorForm::onBtnPoiEditClicked()
{
    auto& selection = toolManager_.poiSelection();
    if (selection.empty() || !mapEditorViewService_) return;
    // A copy, because the old name is still needed for the comparison and for the erase.
    const core::PoseEntry before = selection.front();
    core::PoseEntry edited = before;
    if (!mapEditorViewService_->editPoi(poiEditorKey, &edited)) return;
    if (edited.name != before.name) {
        core::PoseEntry existing;
        // Checked before anything is erased, so a refused name does not cost the user the old POI.
        if (dataModel_->getPoi(edited.name, existing)) {
            MessageBoxPrompt prompt;
            prompt.icon = QMessageBox::Warning;
            prompt.title = mapEditorText("Edit POI");
            prompt.text = mapEditorText("A point of interest named \"%1\" exists already.")
                              .arg(QString::fromStdString(edited.name));
            prompt.parent = this;
            PromptRunner::current().askMessageBox(prompt);
            return;
        }
        dataModel_->erasePoi(before.name);
        dataModel_->addPoi(edited);
    } else if (!dataModel_->editPoi(edited)) {
        // The model did not accept the edit, so the selection stays as it was and no change is
        // signalled.
        return;
    }
    // Keeps the selection in step with the model; after a rename, a later edit or erase would
    // otherwise look for the old name.
    selection.front() = edited;
    emit signalArtifactChanged();
}

void NrvnMapEditorForm::onBtnPoiEraseClicked()
{
    auto& selection = toolManager_.poiSelection();
    if (selection.empty()) return;
    for (const auto& poi : selection) dataModel_->erasePoi(poi.name);
    // Cleared after the loop, which still reads the names from it. Left in place, it would name
    // POIs that are gone.
    selection.clear();
    emit signalArtifactChanged();
}

void NrvnMapEditorForm::onBtnPoiClearClicked()
{
    dataModel_->clearPois();
    toolManager_.poiSelection().clear();
    emit signalArtifactChanged();
}

// Works out the button states anew from the selected robot, the model and the tool manager. The
// toggling slots call it last, after the tool has changed, because it reads the selection and the
// checked state of Move.
void NrvnMapEditorForm::updateButtonStates()
{
    const bool robot = shell_ != nullptr && shell_->selectedRobot() != nullptr;
    for (QToolButton* button : {ui_.btnDownloadFromKairon, ui_.btnUploadToKairon, ui_.btnUploadRobotPose,
                                ui_.btnUploadHomeDockPose, ui_.btnPauseLocalization, ui_.btnPauseMapping})
        button->setEnabled(robot);
    // The pause buttons stay pressed while active, so they are released when no robot is selected.
    // setChecked does not emit clicked, so the pause slots do not run.
    if (!robot) {
        ui_.btnPauseMapping->setChecked(false);
        ui_.btnPauseLocalization->setChecked(false);
    }
    ui_.btnInitHomeDockPose->setEnabled(true);

    const auto& data = dataModel_->data();
    // One rule for walls and tracks: Select and Clear need at least one line, Move and Erase also
    // need the tool manager's consent. With three walls and canMoveWalls false, the first two are
    // enabled and the last two are not.
    const auto lines = [](bool any, bool canMove, QToolButton* select, QToolButton* move, QToolButton* erase,
                          QToolButton* clear) {
        select->setEnabled(any);
        clear->setEnabled(any);
        move->setEnabled(any && canMove);
        erase->setEnabled(any && canMove);
    };
    lines(!data.virtualWalls.empty(), toolManager_.canMoveWalls(), ui_.btnSelectWall, ui_.btnMoveWall,
          ui_.btnEraseWall, ui_.btnClearWalls);
    lines(!data.virtualTracks.empty(), toolManager_.canMoveTracks(), ui_.btnSelectTrack, ui_.btnMoveTrack,
          ui_.btnEraseTrack, ui_.btnClearTracks);

    // The null test comes first, so the count is only asked of a map that exists.
    const bool areas = !data.rectangleAreaMap.isNull() && data.rectangleAreaMap.getAreaCount() > 0;
    if (areas) {
        ui_.btnRectSelect->setEnabled(true);
        ui_.btnRectClear->setEnabled(true);
        const int usage = currentAreaUsage();
        // The type in the selector decides which points button is visible; the selection decides
        // below whether it can be used.
        ui_.btnElePoints->setVisible(usage == elevatorUsage);
        ui_.btnRestrictedPoints->setVisible(usage == restrictedUsage);
        const int selected = toolManager_.selectedAreaCount();
        if (selected > 0) {
            ui_.btnRectMove->setEnabled(true);
            ui_.btnRectErase->setEnabled(true);
            // Edit and the points docks work on exactly one area. With two selected, Move and
            // Erase are available, but Edit and the points buttons are not.
            ui_.btnRectEdit->setEnabled(selected == 1);
            const bool points = selected == 1 && !ui_.btnRectMove->isChecked();
            ui_.btnElePoints->setEnabled(points);
            ui_.btnRestrictedPoints->setEnabled(points);
        } else {
            ui_.btnRectErase->setEnabled(false);
            ui_.btnElePoints->setEnabled(false);
            ui_.btnRestrictedPoints->setEnabled(false);
        }
    } else {
        // Without areas there is nothing to act on. Add and the type selector are left out of this
        // list, so a first area can still be drawn.
        for (QToolButton* button :
             {ui_.btnRectSelect, ui_.btnRectMove, ui_.btnRectEdit, ui_.btnRectErase, ui_.btnRectClear})
            button->setEnabled(false);
        ui_.btnElePoints->setVisible(false);
        ui_.btnRestrictedPoints->setVisible(false);
    }

    const bool pois = !data.pois.empty();
    const bool poisSelected = !toolManager_.selectedPois().empty();
    ui_.btnPoiSelect->setEnabled(pois);
    ui_.btnPoiClear->setEnabled(pois);
    // A queue POI, like editing and erasing, needs a selected POI to start from.
    for (QToolButton* button : {ui_.btnPoiEdit, ui_.btnPoiErase, ui_.btnQueuePoiAdd})
        button->setEnabled(pois && poisSelected);
    ui_.btnPoiAdd->setEnabled(true);

    // The last home dock cannot be erased with this tool: one dock disables the button, two enable
    // it.
    ui_.btnEraseHomeDock->setEnabled(data.homeDocks.size() > 1);
    if (!liveMode_) {
        // Outside live mode the caption loses its mention of a file and loading is not offered.
        ui_.btnSaveFile->setText(mapEditorText("Save"));
        ui_.btnLoadFile->hide();
    }
}

} // namespace vemo::kairon::pilot_deck
