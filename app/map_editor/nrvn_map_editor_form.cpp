/*
 * Runs the map editor window over its own data model, which open() fills from a source model.
 * Buttons and tools emit requests, the slots write them into that model, and then the view is
 * reloaded and the fields are filled again from the model. In live mode a timer also brings in the
 * robot's latest scan, and the robot buttons talk to the selected robot as long as it answers.
 * Without live mode, saving leaves a composite map as the result and closes the window. Angles are
 * radians in the model and degrees in the fields.
 */
#include "map_editor/nrvn_map_editor_form.h"

#include "core/pi.h"
#include "map_editor/artifact_usage_meta_type.h"
#include "map_editor/live_robot.h"
#include "map_editor/map_editor_text.h"
#include "context/application_context.h"
#include "controller/grid_map/brush_painting.h"
#include "host_api/controller/grid_map/rectangle_helpers.h"
#include "host_api/controller/i_robot_controller.h"
#include "widgets/format_speed_factor.h"
#include "map_editor/number_edit_validator.h"
#include "map_editor/nvrn_points_manager_widget.h"
#include "map_editor/nvrn_restricted_points_manager_widget.h"
#include "robot_platforms/objects/composite_map.h"
#include "host_api/services/i_map_handler.h"
#include "views/nrvn_map_editor_map_view.h"
#include "host_api/widgets/prompt_runner.h"
#include "workspace/i_main_window_shell.h"
#include "workspace/i_map_editor_layer_editors.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimerEvent>
#include <QToolButton>

#include <algorithm>

namespace vemo::kairon::pilot_deck {

namespace {

using vemo::core::pi;
using MapView = robot_platforms::kairon::gui::NrvnMapEditorMapView;

// Six significant digits: 12.3456789 shows as 12.3457 and 1234567 as 1.23457e+06. A field read
// back through typed() gives this rounded number, not the model's full one.
QString shown(double value)
{
    return QString::number(value, 'g', 6);
}

// The edit's number; none for an empty, "-" or unreadable text.
boost::optional<double> typed(const QLineEdit* edit)
{
    bool ok = false;
    const double value = edit->text().toDouble(&ok);
    if (!ok) return boost::none;
    return value;
}

// A caller may pass its own context; with none, the application's is used, so context_ can be
// dereferenced while the other members are built.
boost::shared_ptr<context::IContext> orApplication(boost::shared_ptr<context::IContext> context)
{
    return context ? std::move(context) : context::getApplicationContext();
}

} // namespace

NrvnMapEditorForm::NrvnMapEditorForm(IMainWindowShell* shell, QWidget* parent,
                                     boost::shared_ptr<context::IContext> context)
    : QMainWindow(parent),
      shell_(shell),
      context_(orApplication(std::move(context))),
      mapEditorViewService_(findMapEditorLayerEditors(*context_)),
      toolManager_(*this, mapEditorViewService_),
      files_(*this, *dataModel_, *context_, reservedLayers_, [this] { showReplacedMap(); }),
      panels_(ui_, toolManager_, *dataModel_, mapEditorViewService_.get(), shell_, *this)
{
    // The widgets exist only from here on, so the styling, validators and connections below must
    // come after it.
    ui_.setupUi(this, mapEditorViewService_);
    // Qt needs the type registered under its name before a queued signal can carry it.
    qRegisterMetaType<features::artifact_provider::ArtifactUsage>("vemo::features::artifact_provider::ArtifactUsage");
    ui_.setupLayouts(this);
    // The editor can run without a shell; it then keeps the default styles.
    if (shell_ != nullptr) {
        const QString viewStyle = shell_->mapViewStyleSheet();
        for (QToolButton* button : {ui_.btnCmdNormalMode, ui_.btnCameraRotate, ui_.btnCameraTranslate, ui_.btnZoomOut,
                                    ui_.btnZoomIn})
            button->setStyleSheet(viewStyle);
        const QString tabsStyle = shell_->categoryTabsStyleSheet();
        for (QWidget* page : {ui_.tabOperation, ui_.tabHomeDock, ui_.tabVirtualTrack, ui_.tabRectangleArea})
            page->setStyleSheet(tabsStyle);
    }
    // Each validator is a child of its edit and is deleted with it.
    for (QLineEdit* edit : {ui_.ledtRobotX, ui_.ledtRobotY, ui_.ledtRobotYaw, ui_.ledtHomeDockX, ui_.ledtHomeDockY,
                            ui_.ledtHomeDockYaw, ui_.ledtMapLeftLowerX, ui_.ledtMapLeftLowerY})
        edit->setValidator(new NumberEditValidator(edit));
    // A permanent status bar widget is not covered by temporary messages, so the zoom stays
    // visible while onRealPosOfMapView writes the mouse position.
    zoomLabel_ = new QLabel(formatSpeedFactor(ui_.nrvnMapView->zoomLevel()), this);
    ui_.statusBar->addPermanentWidget(zoomLabel_, 0);
    // The panels' signals are passed on through the form's own signals, and the slots listen to
    // those. A change emitted on the form directly and one from a panel therefore take the same
    // path.
    connect(&panels_, &MapEditorPanels::artifactChanged, this, &NrvnMapEditorForm::signalArtifactChanged);
    connect(&panels_, &MapEditorPanels::elevatorAreaChanged, this, &NrvnMapEditorForm::signalElevatorAreaChanged);
    connect(&panels_, &MapEditorPanels::restrictedAreaChanged, this, &NrvnMapEditorForm::signalRestrictedAreaChanged);
    connect(this, &NrvnMapEditorForm::signalArtifactChanged, this, &NrvnMapEditorForm::onArtifactChanged);
    connect(this, &NrvnMapEditorForm::signalElevatorAreaChanged, this, &NrvnMapEditorForm::onBtnElevatorAreaChanged);
    connect(this, &NrvnMapEditorForm::signalRestrictedAreaChanged, this,
            &NrvnMapEditorForm::onBtnRestrictedAreaChanged);
    // A changed point needs the same refresh as a changed artifact, so both share one slot.
    connect(this, &NrvnMapEditorForm::signalPoiChanged, this, &NrvnMapEditorForm::onArtifactChanged);
    connect(this, &NrvnMapEditorForm::signalReqModifyHomeDockPose, this, &NrvnMapEditorForm::onReqModifyHomeDockPose);
    connect(this, &NrvnMapEditorForm::signalReqModifyRobotPose, this, &NrvnMapEditorForm::onReqModifyRobotPose);
    connect(this, &NrvnMapEditorForm::signalReqModifyMapOriginPoint, this,
            &NrvnMapEditorForm::onReqModifyMapOriginPoint);
    connect(ui_.nrvnMapView, &MapView::signalRealPosOfMapView, this, &NrvnMapEditorForm::onRealPosOfMapView);
    connect(ui_.nrvnMapView, &MapView::signalViewZoomValueUpdated, this,
            &NrvnMapEditorForm::onMapViewZoomValueUpdated);
    connectPanels();
}

void NrvnMapEditorForm::connectPanels()
{
    // Takes slots without arguments, so the checked state that clicked carries is dropped. A slot
    // that needs it reads the button itself, as the pause slots do.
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
    connect(ui_.btnElePoints, &QToolButton::clicked, this, &NrvnMapEditorForm::onBtnAddElevatorSchePointClicked);
    connect(ui_.btnRestrictedPoints, &QToolButton::clicked, this, &NrvnMapEditorForm::onBtnAddRestrictedPointClicked);
    // The overload is named because Qt 5 has this signal with an int and with a text.
    connect(ui_.cmbBoxType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &NrvnMapEditorForm::onRectTypeChanged);
    // Editing is taken over when Return is pressed or the field loses focus, not at each key, so a
    // half-typed number does not move anything.
    for (QLineEdit* edit : {ui_.ledtRobotX, ui_.ledtRobotY, ui_.ledtRobotYaw})
        connect(edit, &QLineEdit::editingFinished, this, &NrvnMapEditorForm::onReqModifyRobotPoseByUiLineEdit);
    for (QLineEdit* edit : {ui_.ledtMapLeftLowerX, ui_.ledtMapLeftLowerY})
        connect(edit, &QLineEdit::editingFinished, this, &NrvnMapEditorForm::onReqModifyMapOriginPointByUiLineEdit);
    for (QLineEdit* edit : {ui_.ledtHomeDockX, ui_.ledtHomeDockY, ui_.ledtHomeDockYaw})
        connect(edit, &QLineEdit::editingFinished, this, &NrvnMapEditorForm::onReqModifyHomeDockPoseByUiLineEdit);
    // A mouse release on the map is also sent to the point lists, which is how a position on the
    // map reaches them.
    for (NvrnPointsManagerWidget* list : {ui_.frontElePointsListWidget, ui_.rearElePointsListWidget})
        connect(ui_.nrvnMapView, &MapView::signalMouseReleased, list, &NvrnPointsManagerWidget::onMouseRealPosModify);
    connect(ui_.nrvnMapView, &MapView::signalMouseReleased, ui_.restrictedSchedulingPointsListWidget,
            &NvrnRestrictedPointsManagerWidget::onMouseRealPosModify);
    connect(ui_.frontElePointsListWidget, &NvrnPointsManagerWidget::signalElevatorSchePointsChanged, this,
            &NrvnMapEditorForm::onFrontElevatorSchePointsChanged);
    connect(ui_.rearElePointsListWidget, &NvrnPointsManagerWidget::signalElevatorSchePointsChanged, this,
            &NrvnMapEditorForm::onRearElevatorSchePointsChanged);
    connect(ui_.restrictedSchedulingPointsListWidget, &NvrnRestrictedPointsManagerWidget::signalRestrictedPointsChanged,
            this, &NrvnMapEditorForm::onRestrictedSchedulingPointsChanged);
    // Connected to toggled, not clicked, so the dock slots also run when the button is switched by
    // code.
    for (QToolButton* select : {ui_.btnRectSelect, ui_.btnPoiSelect}) {
        connect(select, &QToolButton::toggled, this, &NrvnMapEditorForm::elePointsDockClosed);
        connect(select, &QToolButton::toggled, this, &NrvnMapEditorForm::restrictedPointsDockClosed);
    }
}

// The members, the data model among them, are destroyed before the base class deletes the child
// widgets. The view is shut down here, while the model it was initialized with still exists.
NrvnMapEditorForm::~NrvnMapEditorForm()
{
    if (liveTimerId_ != 0) killTimer(liveTimerId_);
    ui_.nrvnMapView->shutdown();
}

// Returns the view's result, 0 for success. On failure the tool manager, the field values and the
// live timer are left out, but the window is shown all the same.
int NrvnMapEditorForm::open(const NrvnRobotClientDataModel& source, bool live)
{
    liveMode_ = live;
    panels_.open(live);
    dataModel_->data() = source.data();
    // The stored scan starts as the source's own, so live ticks have something to show before the
    // first setLiveLaserScan.
    liveScanPose_ = dataModel_->getLaserScanPose();
    liveLaserPoints_ = dataModel_->getLaserPoints();
    // Done before the view is initialized, so its first picture already follows the rule for a
    // robot that does not answer.
    if (liveMode_) followLiveScan();
    const int result = ui_.nrvnMapView->initialize(dataModel_.get());
    if (result == 0) {
        ui_.nrvnMapView->setToolManager(&toolManager_);
        syncFromModel();
        // Five ticks a second. A coarse timer may drift by a few percent, which does no harm when
        // only the newest scan counts.
        if (liveMode_) liveTimerId_ = startTimer(200, Qt::CoarseTimer);
    }
    show();
    return result;
}

// The buttons say \"pause\", so they are checked when the bit is clear. With flags 1 the mapping
// bit is set and the localization bit is not: pause mapping is up and pause localization is down.
// Unchanged flags are skipped unless force is set, which puts the buttons back in line with them.
void NrvnMapEditorForm::setControlFlags(int flags, bool force)
{
    auto& data = dataModel_->data();
    if (static_cast<uint32_t>(flags) == data.ctrlFlags && !force) return;
    data.ctrlFlags = static_cast<uint32_t>(flags);
    ui_.btnPauseMapping->setChecked((flags & 1) == 0);
    ui_.btnPauseLocalization->setChecked((flags & 2) == 0);
}

// Only stores the scan. The next tick copies it into the model, so of several scans within one
// tick only the last is shown.
void NrvnMapEditorForm::setLiveLaserScan(const std::vector<features::system_resource::LaserPoint>& points,
                                         const core::Pose& pose)
{
    liveScanPose_ = pose;
    liveLaserPoints_ = points;
}

void NrvnMapEditorForm::timerEvent(QTimerEvent* event)
{
    // Other timers of the window go to the base class; the zero test keeps an id from matching
    // while no live timer runs.
    if (event->timerId() != liveTimerId_ || liveTimerId_ == 0) return QMainWindow::timerEvent(event);
    followLiveScan();
    panels_.updateRobotButtons();
    ui_.nrvnMapView->update();
}

void NrvnMapEditorForm::followLiveScan()
{
    // The last scan of a robot gone, retried or silent is not where it is now;
    // the edited copy's own robot pose stays, as part of the map.
    auto& data = dataModel_->data();
    data.laserScanPose = liveScanPose_;
    if (liveRobotAnswers(shell_))
        data.laserPoints = liveLaserPoints_;
    else
        data.laserPoints.clear();
    // Set after clearing too, as points that vanish are a change like new ones.
    data.laserScanChanged = true;
}

// Reached for the user's close and for the close() after saving without live mode. By then
// resultMap_ is already set, so it is there when the shell is told.
void NrvnMapEditorForm::closeEvent(QCloseEvent* event)
{
    if (shell_ != nullptr) shell_->mapEditorClosed();
    event->accept();
}

// Brings the controls and the tool manager in line with a model that was replaced as a whole, at
// opening and through showReplacedMap.
void NrvnMapEditorForm::syncFromModel()
{
    const int flags = static_cast<int>(dataModel_->getCtrlFlags());
    dataModel_->data().ctrlFlags = static_cast<uint32_t>(flags);
    ui_.btnPauseMapping->setChecked((flags & 1) == 0);
    ui_.btnPauseLocalization->setChecked((flags & 2) == 0);
    showModelValues();
    updateButtonStates();
    // A replaced model brings ids of its own, so the tool manager's counter and any repeated line
    // ids are settled again after every replacement.
    toolManager_.syncIdCounter();
    toolManager_.renumberRepeatedLineIds();
}

// \"-\" stands for no dock, and onReqModifyHomeDockPoseByUiLineEdit reads it the same way, so
// showing and reading back keeps a missing dock missing.
void NrvnMapEditorForm::showHomeDockValues(const boost::optional<core::Pose>& pose)
{
    ui_.ledtHomeDockX->setText(pose ? shown(pose->x) : "-");
    ui_.ledtHomeDockY->setText(pose ? shown(pose->y) : "-");
    ui_.ledtHomeDockYaw->setText(pose ? shown(pose->yaw * 180 / pi) : "-");
}

// Shows what the model holds, dropping any text that was not taken over. A yaw of pi / 2 shows as
// 90.
void NrvnMapEditorForm::showModelValues()
{
    const auto& data = dataModel_->data();
    showHomeDockValues(data.homeDockDesc ? boost::make_optional(data.homeDockDesc->pose) : boost::none);
    ui_.ledtRobotX->setText(shown(data.pose.x));
    ui_.ledtRobotY->setText(shown(data.pose.y));
    ui_.ledtRobotYaw->setText(shown(data.pose.yaw * 180 / pi));
    const auto known = data.exploreMap.getWholeArea();
    ui_.ledtMapLeftLowerX->setText(shown(known.x));
    ui_.ledtMapLeftLowerY->setText(shown(known.y));
    // The model's area already includes any applied shift, so the pending shift starts again at
    // zero.
    ui_.ledtMapOriginDX->setText("0");
    ui_.ledtMapOriginDY->setText("0");
}

// Shows the pose the tool is still editing. The model keeps its old pose until
// onReqModifyRobotPose writes the new one.
void NrvnMapEditorForm::showRobotPose()
{
    const auto& pose = toolManager_.robotPoseInEdit();
    ui_.ledtRobotX->setText(shown(pose.x));
    ui_.ledtRobotY->setText(shown(pose.y));
    ui_.ledtRobotYaw->setText(shown(pose.yaw * 180 / pi));
}

// Also a preview: the dock in edit is shown, and the model is not touched.
void NrvnMapEditorForm::showHomeDockPose()
{
    showHomeDockValues(toolManager_.homeDockInEdit().pose);
}

// Previews a shift that is not applied yet. With the area's left edge at -5 and a shift of 2, the
// field shows -7; typing -7 there gives the same shift of 2 in
// onReqModifyMapOriginPointByUiLineEdit.
void NrvnMapEditorForm::showMapOrigin()
{
    const QPointF shift = toolManager_.mapOriginShift();
    const auto known = dataModel_->data().exploreMap.getWholeArea();
    ui_.ledtMapOriginDX->setText(shown(shift.x()));
    ui_.ledtMapOriginDY->setText(shown(shift.y()));
    ui_.ledtMapLeftLowerX->setText(shown(known.x - shift.x()));
    ui_.ledtMapLeftLowerY->setText(shown(known.y - shift.y()));
}

// Unlike refreshView this also resets the view, because a replaced map may cover quite another
// area.
void NrvnMapEditorForm::showReplacedMap()
{
    syncFromModel();
    ui_.nrvnMapView->reload();
    ui_.nrvnMapView->resetView();
}

// For edits within the same map: the cells and objects are taken in again, but the view is not
// reset.
void NrvnMapEditorForm::refreshView()
{
    ui_.nrvnMapView->reload();
    ui_.nrvnMapView->update();
}

// Takes the yaw in radians, unlike the field, which is in degrees.
void NrvnMapEditorForm::onReqModifyRobotPose(qreal x, qreal y, qreal yaw)
{
    auto& pose = dataModel_->data().pose;
    pose.x = x;
    pose.y = y;
    pose.yaw = yaw;
    dataModel_->data().poseChanged = true;
    refreshView();
    showModelValues();
}

// Each field is taken on its own: an unreadable one leaves its part of the pose alone, and
// showModelValues then puts the old number back in it. A typed yaw of 90 is stored as about
// 1.5708.
void NrvnMapEditorForm::onReqModifyRobotPoseByUiLineEdit()
{
    auto& pose = dataModel_->data().pose;
    if (const auto x = typed(ui_.ledtRobotX)) pose.x = *x;
    if (const auto y = typed(ui_.ledtRobotY)) pose.y = *y;
    if (const auto yaw = typed(ui_.ledtRobotYaw)) pose.yaw = *yaw * pi / 180;
    refreshView();
    showModelValues();
}

// Takes a shift, not a position. The fields are filled afterwards, since the known area moves with
// it.
void NrvnMapEditorForm::onReqModifyMapOriginPoint(qreal x, qreal y)
{
    dataModel_->data().modifyMapOriginPoint(static_cast<float>(x), static_cast<float>(y));
    refreshView();
    showModelValues();
}

void NrvnMapEditorForm::onReqModifyMapOriginPointByUiLineEdit()
{
    // Read before the change, as the shift is the old corner minus the typed one. From -5 to -7
    // that is 2; an unreadable field falls back to the old corner and gives a shift of 0 on that
    // axis.
    const auto known = dataModel_->data().exploreMap.getWholeArea();
    const float nx = static_cast<float>(typed(ui_.ledtMapLeftLowerX).value_or(known.x));
    const float ny = static_cast<float>(typed(ui_.ledtMapLeftLowerY).value_or(known.y));
    dataModel_->data().modifyMapOriginPoint(known.x - nx, known.y - ny);
    refreshView();
    showModelValues();
}

// Moves the dock selected in the view and does nothing without a selection. The list of docks is
// used when it has entries, and the single dock description only when it is empty.
void NrvnMapEditorForm::onReqModifyHomeDockPose(qreal x, qreal y, qreal yaw)
{
    const auto& selected = ui_.nrvnMapView->selectedHomeDock();
    if (!selected) return;
    core::Pose pose;
    pose.x = x;
    pose.y = y;
    pose.yaw = yaw;
    auto& data = dataModel_->data();
    if (data.homeDocks.empty()) {
        if (data.homeDockDesc) data.homeDockDesc->pose = pose;
    } else {
        // Docks are matched by name, not by position in the list, so their names must be unique.
        const auto found = std::find_if(data.homeDocks.begin(), data.homeDocks.end(),
                                        [&](const core::PoseEntry& dock) { return dock.name == selected->name; });
        if (found != data.homeDocks.end()) found->pose = pose;
    }
    data.homeDockChanged = true;
    refreshView();
    // Shown from the given pose, because the moved dock may be in the list while showModelValues
    // reads only the single description.
    showHomeDockValues(pose);
}

// Edits only the single dock description, not the list of docks. One empty or \"-\" field is
// enough to remove it.
void NrvnMapEditorForm::onReqModifyHomeDockPoseByUiLineEdit()
{
    auto& data = dataModel_->data();
    const QLineEdit* const edits[] = {ui_.ledtHomeDockX, ui_.ledtHomeDockY, ui_.ledtHomeDockYaw};
    const bool cleared = std::any_of(std::begin(edits), std::end(edits), [](const QLineEdit* edit) {
        return edit->text().isEmpty() || edit->text() == "-";
    });
    if (cleared) {
        data.homeDockDesc = boost::none;
    } else {
        const auto x = typed(ui_.ledtHomeDockX);
        const auto y = typed(ui_.ledtHomeDockY);
        const auto yaw = typed(ui_.ledtHomeDockYaw);
        // All three numbers are needed. If one is unreadable the dock stays as it was, and the
        // fields are filled again from it below.
        if (x && y && yaw) {
            if (!data.homeDockDesc) {
                data.homeDockDesc = core::HomeDesc();
                // The float is widened, so the stored length is the float's value, about
                // 0.46000001, and not exactly the double 0.46.
                data.homeDockDesc->length = static_cast<double>(0.46f);
            }
            // Only the pose is typed: the name and length stay.
            data.homeDockDesc->pose = core::Pose();
            data.homeDockDesc->pose.x = *x;
            data.homeDockDesc->pose.y = *y;
            data.homeDockDesc->pose.yaw = *yaw * pi / 180;
        }
    }
    data.homeDockChanged = true;
    refreshView();
    // Reads the model again instead of the typed values, so a removed dock shows \"-\" and a
    // refused entry its old pose.
    showHomeDockValues(data.homeDockDesc ? boost::make_optional(data.homeDockDesc->pose) : boost::none);
}

void NrvnMapEditorForm::onArtifactChanged()
{
    updateButtonStates();
    refreshView();
}

void NrvnMapEditorForm::onRealPosOfMapView(QPointF position)
{
    ui_.statusBar->showMessage(QString::asprintf("(%.3f, %.3f)", position.x(), position.y()));
}

// The signal's number is ignored; the level is read from the view, as for the label's first text,
// so both are formatted from the same source.
void NrvnMapEditorForm::onMapViewZoomValueUpdated(int)
{
    zoomLabel_->setText(formatSpeedFactor(ui_.nrvnMapView->zoomLevel()));
}

void NrvnMapEditorForm::onBtnInitHomeDockPoseClicked()
{
    core::PoseEntry dock;
    // A random uuid as the name, because onReqModifyHomeDockPose finds a dock by name alone.
    dock.name = boost::uuids::to_string(boost::uuids::random_generator()());
    dock.metadata["display_name"] = dock.name.substr(8);
    auto& data = dataModel_->data();
    // Once the list has an entry, moving a dock changes the list and no longer the single
    // description.
    data.homeDocks.push_back(dock);
    data.homeDockChanged = true;
    refreshView();
    showHomeDockValues(dock.pose);
    updateButtonStates();
}

// Sends the edited model, not the live one. The tools go back to normal mode whether or not
// anything was sent.
void NrvnMapEditorForm::onBtnUploadToKaironClicked()
{
    if (liveRobotAnswers(shell_))
        if (auto handler = boost::dynamic_pointer_cast<IMapHandler>(context_->findServiceByType(typeid(IMapHandler))))
            handler->uploadMap(dataModel_->data(), this);
    panels_.backToNormalMode();
}

void NrvnMapEditorForm::onBtnDownloadFromKaironClicked()
{
    // The buttons follow the robot on the live tick; a click before it is refused here.
    NrvnRobotClientDataModel* live = shell_ != nullptr ? shell_->liveDataModel() : nullptr;
    if (live != nullptr && liveRobotAnswers(shell_)) {
        // Must come before the assignment: it is given the old data, which the next line replaces.
        reservedLayers_.resetKeeping(dataModel_->data());
        dataModel_->data() = live->data();
        showReplacedMap();
    }
    panels_.backToNormalMode();
}

// The typed pose is put into the model first, so what is sent is what the fields say. It stays in
// the model even when no robot answers.
void NrvnMapEditorForm::onBtnUploadRobotPoseClicked()
{
    onReqModifyRobotPoseByUiLineEdit();
    if (!liveRobotAnswers(shell_)) return;
    if (auto handler = boost::dynamic_pointer_cast<IMapHandler>(context_->findServiceByType(typeid(IMapHandler))))
        handler->uploadRobotPose(dataModel_->data().pose, this);
}

void NrvnMapEditorForm::onBtnUploadHomeDockPoseClicked()
{
    // Fields with \"-\" or nothing in them remove the dock here, which then leads to the box below
    // instead of an upload.
    onReqModifyHomeDockPoseByUiLineEdit();
    const auto& desc = dataModel_->data().homeDockDesc;
    if (!desc) {
        showCriticalMessage(this, mapEditorText("Upload Home Pose to Kairon Failed"),
                            mapEditorText("Home dock does not exist"));
        return;
    }
    if (!liveRobotAnswers(shell_)) return;
    if (auto handler = boost::dynamic_pointer_cast<IMapHandler>(context_->findServiceByType(typeid(IMapHandler))))
        handler->uploadHomeDockPose(desc->pose, this);
}

void NrvnMapEditorForm::onBtnZoomOutClicked()
{
    ui_.nrvnMapView->zoomBy(-1);
}

void NrvnMapEditorForm::onBtnZoomInClicked()
{
    ui_.nrvnMapView->zoomBy(1);
}

// A checked button means paused, so its state is negated: checked sends false and stops the map
// update.
void NrvnMapEditorForm::onBtnPauseMappingClicked()
{
    if (!liveRobotAnswers(shell_)) return;
    if (const auto controller = shell_->selectedRobotController())
        controller->setMapUpdate(!ui_.btnPauseMapping->isChecked(), features::location_provider::MapKind::Explorer);
}

// Negated in the same way: checked turns localization off.
void NrvnMapEditorForm::onBtnPauseLocalizationClicked()
{
    if (!liveRobotAnswers(shell_)) return;
    if (const auto controller = shell_->selectedRobotController())
        controller->setMapLocalization(!ui_.btnPauseLocalization->isChecked());
}

void NrvnMapEditorForm::onBtnSaveToFileClicked()
{
    // Without live mode the caller wants the map, not a file. The result is stored before close(),
    // which runs closeEvent and tells the shell.
    if (!liveMode_) {
        resultMap_ = buildCompositeMap();
        close();
        return;
    }
    files_.saveToChosenFile();
}

void NrvnMapEditorForm::onBtnLoadFromFileClicked()
{
    files_.loadFromChosenFile();
}

// Paints on a cut-out of the grid and merges it back, so the work depends on the stroke's size and
// not on the map's.
void NrvnMapEditorForm::paintEraserStroke(const std::vector<QPointF>& points, int value, float radius)
{
    // Without points there is no bounding box to cut out.
    if (points.empty()) return;
    auto& grid = dataModel_->data().exploreMap;
    std::vector<core::Vector2f> stroke;
    for (const QPointF& point : points)
        stroke.emplace_back(static_cast<float>(point.x()), static_cast<float>(point.y()));
    core::RectangleF box = boundingRectOfPoints(stroke);
    const auto resolution = grid.getResolution();
    // The margin is the brush radius, but at least one cell, so a single point with a tiny radius
    // still gets an area. A stroke from (1, 1) to (3, 2) with radius 0.2 and cells of 0.05 gives a
    // box at (0.8, 0.8), 2.4 wide and 1.4 high.
    const float r = std::max({resolution.x(), resolution.y(), radius});
    box = core::RectangleF(box.x - r, box.y - r, box.width + 2 * r, box.height + 2 * r);
    // Aligned to whole cells, so that the cut-out's cells lie exactly on the grid's when it is
    // merged back.
    const core::RectangleF painted = alignRectToGrid(box, resolution.x(), resolution.y());
    auto region = grid.getMap(painted);
    paintPolyline(region, stroke, radius, static_cast<int8_t>(value));
    grid.mergeMap(region);
    // Only the painted rectangle is reloaded; refreshView would take in the whole map for each
    // stroke.
    ui_.nrvnMapView->reloadCells(painted);
}

} // namespace vemo::kairon::pilot_deck
