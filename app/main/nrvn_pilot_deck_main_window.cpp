/*
 * Builds the main window around the 3D map view, composes the host services, and then drives the
 * running program from three timers: frames, key polling and status text. A connected robot brings
 * up the view, the timers and a workspace service, and its disconnection takes the timers and the
 * workspace down again. Robot data collects in robotData_, and runFrame applies it, draws it,
 * hands it to the open secondary forms and clears its change flags. Those forms are created on
 * request, held by QPointer and deleted through queued signals. Shutdown runs in a strict order,
 * because the forms, the robot threads and the commands still need the host services, which go
 * last.
 */
#include "main/nrvn_pilot_deck_main_window.h"

#include "context/application_context.h"
#include "host_api/commands/i_command_manager.h"
#include "host_api/commands/unfinished_actions.h"
#include "host_api/controller/controller.h"
#include "host_api/services/i_config_manager.h"
#include "host_api/widgets/prompt_runner.h"
#include "host_api/widgets/window_placement.h"
#include "main/find_service.h"
#include "main/host_setup.h"
#include "main/main_window_context.h"
#include "main/nrvn_about_dlg.h"
#include "main/nrvn_base_health_info_form.h"
#include "main/nrvn_language_dlg.h"
#include "main/nrvn_layer_setting_widget.h"
#include "main/nrvn_plugin_manager_widget.h"
#include "main/nrvn_release_note_dlg.h"
#include "main/nrvn_robot_speed_widget.h"
#include "main/status_bar_texts.h"
#include "main/window_settings.h"
#include "map_editor/nrvn_map_editor_form.h"
#include "robots/i_robot_connections.h"
#include "robots/robot_manager.h"
#include "views/nrvn_main_frm_map_view.h"
#include "commands/map_button.h"
#include "commands/menu_button.h"
#include "widgets/nrvn_homedock_dlg.h"
#include "widgets/nrvn_move_option_dlg.h"
#include "widgets/nrvn_tab_bar.h"
#include "main/nrvn_top_menu_widget.h"
#include "views/nrvn_workspace_widget.h"
#include "widgets/bottom_dock_room.h"
#include "workspace/i_frame_tick.h"
#include "workmodes/host_workmode_catalogue.h"
#include "workspace/workspace_service.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace vemo::kairon::pilot_deck {
namespace {

// Centred on the window, but no higher than the bottom of the command strip, so
// the labels of the buttons that open it stay in sight.
void placeBelowCommandStrip(QDialog& dialog, const QWidget& window, const QWidget& strip)
{
    // The centre is worked out in window coordinates and then mapped, because a top-level dialog
    // is moved in screen coordinates. A 600 x 700 dialog on a 1024 x 768 window gets the offset
    // (212, 34); if the strip ends 120 pixels below the window's top, the next line lowers the
    // dialog to 120, since y grows downwards.
    QPoint topLeft = window.mapToGlobal(QPoint((window.width() - dialog.width()) / 2, (window.height() - dialog.height()) / 2));
    topLeft.setY(std::max(topLeft.y(), strip.mapToGlobal(QPoint(0, strip.height())).y()));
    dialog.move(topLeft);
}

// These three are milliseconds for startTimer: about 33 frames, 10 key polls and 5 status
// refreshes a second.
constexpr int frameInterval = 30;
constexpr int keyPollInterval = 100;
constexpr int statusInterval = 200;

// A missing service, a missing key and any text other than exactly "true" all read as false, so
// "1" or "True" does not switch a flag on.
bool storedFlag(IConfigManager* config, const char* key)
{
    const auto value = config ? config->getValue(key) : boost::none;
    return value && *value == "true";
}

} // namespace

NrvnPilotDeckMainWindow* NrvnPilotDeckMainWindow::instance_ = nullptr;

NrvnPilotDeckMainWindow::NrvnPilotDeckMainWindow(QWidget* parent, QApplication* application,
                                                 MainWindowOptions options)
    : QMainWindow(parent), application_(application), options_(std::move(options)),
      plugins_(*this), mapToolbar_(std::make_unique<QVBoxLayout>())
{
    // The program folder must be settled first, because an empty data folder takes its value. With
    // both empty, both end up as the executable's folder.
    if (options_.programFolder.isEmpty()) options_.programFolder = QCoreApplication::applicationDirPath();
    if (options_.dataFolder.isEmpty()) options_.dataFolder = options_.programFolder;
    // Set before the parts are built, so instance() already answers while composeHost runs,
    // although isReady() is still false then.
    instance_ = this;
    setupUi();
    // Queued, like the three connections after it: the slot runs from the event loop once the
    // emitter has returned. The closing slots delete the form that reported its closing, which
    // must not happen while that form's own code is still on the call stack.
    connect(this, &NrvnPilotDeckMainWindow::signalShowBaseHealthInfoForm, this,
            &NrvnPilotDeckMainWindow::onReqShowBaseHealthInfoForm, Qt::QueuedConnection);
    connect(this, &NrvnPilotDeckMainWindow::signalBaseHealthInfoFormClose, this,
            &NrvnPilotDeckMainWindow::onBaseHealthInfoFormClose, Qt::QueuedConnection);
    connect(this, &NrvnPilotDeckMainWindow::signalMapEditorCloseEventFired, this,
            &NrvnPilotDeckMainWindow::onMapEditorCloseEventFired, Qt::QueuedConnection);
    connect(this, &NrvnPilotDeckMainWindow::signalMultiMapEditorCloseEventFired, this,
            &NrvnPilotDeckMainWindow::onMultiMapEditorCloseEventFired, Qt::QueuedConnection);

    workspace_ = new NrvnWorkspaceWidget;
    connect(workspace_, &NrvnWorkspaceWidget::setStatusBarVisible, this,
            &NrvnPilotDeckMainWindow::onSetStatusBarVisible);
    // Hands ownership of the workspace to the window and replaces the placeholder that setupUi
    // installed.
    setCentralWidget(workspace_);
    new BottomDockRoom(*this);
    workspace_->mapView()->setPositionReceiver(this);

    topMenu_ = new NrvnTopMenuWidget(this);
    setMenuWidget(topMenu_);

    try {
        composeHost(*this, robotManager_);
    } catch (...) {
        // No destructor runs for a window whose construction failed: nothing may point at it.
        if (const auto manager = robotManager_.lock()) manager->setMainWindow(nullptr);
        instance_ = nullptr;
        throw;
    }
    // The status labels exist only from here on, so nothing that composeHost runs may call a
    // method that writes to them, such as updateStatusBar or showDisconnectedStatus.
    statusLabels_ = std::make_unique<MainWindowStatusBar>(*statusBar(),
                                                          QString::fromLatin1(workspace_->mapView()->driverName()));
    updateEraserStatus();
    updateStatusBar();
    statusBar()->hide();
    // Installed on the application, the filter is offered the events of every GUI-thread object,
    // which is why eventFilter compares the watched object with this window first.
    if (application_) application_->installEventFilter(this);
    ready_ = true;
}

void NrvnPilotDeckMainWindow::setupUi()
{
    if (objectName().isEmpty()) setObjectName("NrvnPilotDeckMainWindowClass");
    resize(1024, 768);
    setMinimumSize(1024, 768);
    setWindowIcon(QIcon(":/NrvnPilotDeck/res/Norvane.png"));
    setAutoFillBackground(false);
    auto* central = new QWidget(this);
    central->setObjectName("centralWidget");
    setCentralWidget(central);
    auto* bar = new QStatusBar(this);
    bar->setObjectName("statusBar");
    setStatusBar(bar);
    setWindowTitle(QCoreApplication::translate("NrvnPilotDeckMainWindowClass", "Norvane Pilotdeck"));
    // Matches slots called on_<objectName>_<signal>, so child objects need their names before this
    // call.
    QMetaObject::connectSlotsByName(this);
}

// An empty result means the user cancelled; callers must not treat it as default options.
boost::optional<features::motion_planner::MoveOptions> NrvnPilotDeckMainWindow::runMoveOptionsDialog(
    const robot_platforms::kairon::ctrl::ControllerDeviceInfo& device)
{
    NrvnMoveOptionDlg dialog;
    // The choices are limited to the device's firmware before the dialog runs, so the user is not
    // offered them first and refused later.
    dialog.enableForFirmware({device.kdkMajorVersion, device.kdkMinorVersion, device.isRtmVersion});
    if (PromptRunner::current().runDialog(dialog) != QDialog::Accepted) return boost::none;
    return dialog.moveOptions();
}

// The signal is queued, so healthForm() can still be null when this returns;
// onReqShowBaseHealthInfoForm creates the form later.
void NrvnPilotDeckMainWindow::showBaseHealthInfoForm()
{
    emit signalShowBaseHealthInfoForm();
}

// The title is ignored and no tab is added here: the page merely gets the tab widget as its parent
// and a left-aligned row layout for its content.
QWidget* NrvnPilotDeckMainWindow::createCategoryPage(const QString&)
{
    auto* page = new QWidget(topMenu_->tabWidget());
    page->setStyleSheet("background-color:rgb(64,64,64);");
    auto* layout = new QHBoxLayout(page);
    layout->setAlignment(Qt::AlignLeft);
    return page;
}

QTabWidget* NrvnPilotDeckMainWindow::topMenuWidget()
{
    return topMenu_->tabWidget();
}

QWidget* NrvnPilotDeckMainWindow::mapToolbarParent()
{
    return workspace_;
}

QTabWidget* NrvnPilotDeckMainWindow::workspaceTabWidget()
{
    return workspace_->tabWidget();
}

QWidget* NrvnPilotDeckMainWindow::mapViewPage()
{
    return workspace_->mapView();
}

void NrvnPilotDeckMainWindow::addWorkspaceTab(QWidget* widget, const QString& title)
{
    workspace_->addWorkspaceTab(widget, title);
}

IRobotData* NrvnPilotDeckMainWindow::robotData()
{
    return &robotData_.model();
}

void NrvnPilotDeckMainWindow::addWatchRobot(const boost::shared_ptr<IRobot>& robot)
{
    robotData_.addWatchRobot(robot);
}

void NrvnPilotDeckMainWindow::removeWatchRobot(const boost::shared_ptr<IRobot>& robot)
{
    robotData_.removeWatchRobot(robot);
}

void NrvnPilotDeckMainWindow::onReqShowBaseHealthInfoForm()
{
    // The QPointer turns null when the form is deleted, so a request after a close builds a new
    // one, while a request during its life shows the same one again.
    if (healthForm_ == nullptr) {
        healthForm_ = new NrvnBaseHealthInfoForm(this);
        placeSecondaryWindow(*healthForm_, this);
        // The form's signal is passed on to this window's own signal, whose queued connection then
        // deletes the form.
        connect(healthForm_, &NrvnBaseHealthInfoForm::signalClosed, this,
                &NrvnPilotDeckMainWindow::signalBaseHealthInfoFormClose);
    }
    healthForm_->show();
    // Fills the form at once. Frames refresh it afterwards, but they run only while the timers do,
    // so without a robot this is its one update.
    healthForm_->updateFromRobotData(robotData_.model());
}

void NrvnPilotDeckMainWindow::onBaseHealthInfoFormClose()
{
    delete healthForm_.data();
}

void NrvnPilotDeckMainWindow::onMultiMapEditorCloseEventFired()
{
    // Every opening starts empty.
    delete multiFloorEditor_.data();
}

IWorkspaceView* NrvnPilotDeckMainWindow::workspaceMapView()
{
    return workspace_ != nullptr ? workspace_->mapView() : nullptr;
}

// Leaving full screen restores the normal geometry first and maximizes afterwards, so a later
// un-maximize still has a sensible size to return to. Entering records state and geometry for that
// way back.
void NrvnPilotDeckMainWindow::toggleFullScreen()
{
    if (isFullScreen()) {
        showNormal();
        if (savedGeometry_.isValid()) setGeometry(savedGeometry_);
        savedGeometry_ = geometry();
        if (savedState_ & Qt::WindowMaximized) showMaximized();
        savedState_ = windowState();
    } else {
        savedState_ = windowState();
        // A maximized or minimized window does not report its normal size, so the earlier saved
        // geometry is kept in those states.
        if (!(savedState_ & (Qt::WindowMaximized | Qt::WindowMinimized))) savedGeometry_ = geometry();
        showFullScreen();
        // The platform's answer to the new state arrives as a window-system event.
        QGuiApplication::sync();
        // Without a window manager that grants it: step out and back in a pixel smaller.
        const QRect fullScreen = geometry();
        // A geometry that differs from the screen's shows that full screen was not granted as
        // asked.
        if (screen() != nullptr && fullScreen != screen()->geometry()) {
            showNormal();
            QRect base = savedGeometry_.isValid() ? savedGeometry_ : fullScreen;
            // Each edge moves in by one pixel, and the size checks keep the rectangle from
            // becoming empty. A 1200 x 900 window at (100, 100) becomes 1198 x 898 at (101, 101).
            if (base.height() > 1) base.setBottom(base.bottom() - 1);
            if (base.height() > 1) base.setTop(base.top() + 1);
            if (base.width() > 1) base.setRight(base.right() - 1);
            if (base.width() > 1) base.setLeft(base.left() + 1);
            setGeometry(base);
            savedGeometry_ = geometry();
            showFullScreen();
        }
    }
    refreshCommands();
}

void NrvnPilotDeckMainWindow::showMapEditor()
{
    // An editor opened for the live map reports to nobody, so a callback left from an earlier
    // editFloorMap must not be called when this one closes.
    floorMapCallback_ = nullptr;
    if (mapEditor_ == nullptr) {
        auto* editor = new NrvnMapEditorForm(this, this);
        placeSecondaryWindow(*editor, this);
        // Zero means success. The editor is stored in mapEditor_ only after that, so here a failed
        // one is deleted without the frame loop or the close handler having seen it.
        if (editor->open(robotData_.model(), true) != 0) {
            delete editor;
            return;
        }
        mapEditor_ = editor;
    }
    mapEditor_->show();
    mapEditor_->activateWindow();
    mapEditor_->raise();
}

void NrvnPilotDeckMainWindow::editFloorMap(const NrvnRobotClientDataModel& floor, FloorMapCallback callback)
{
    // Stored before the editor opens; onMapEditorCloseEventFired calls it with the edited model
    // and the resulting map.
    floorMapCallback_ = std::move(callback);
    if (mapEditor_ == nullptr) {
        mapEditor_ = new NrvnMapEditorForm(this, this);
        placeSecondaryWindow(*mapEditor_, this);
    }
    // Set before open, because Qt applies a changed modality only when a window is next shown.
    mapEditor_->setWindowModality(Qt::WindowModal);
    // A failed open deletes the editor without calling the callback, so the caller gets no result.
    if (mapEditor_->open(floor, false) != 0) delete mapEditor_.data();
}

void NrvnPilotDeckMainWindow::onMapEditorCloseEventFired()
{
    // The close signal is queued, so the editor may already be gone when it arrives, for example
    // after a failed open or during shutdown.
    if (mapEditor_ == nullptr) return;
    // The callback stays: the next showMapEditor drops it, the next editFloorMap replaces it.
    if (floorMapCallback_) floorMapCallback_(mapEditor_->dataModel(), mapEditor_->resultMap());
    // Deleted after the callback, whose arguments come from the editor.
    delete mapEditor_.data();
}

void NrvnPilotDeckMainWindow::showMultiFloorMapEditor()
{
    // An editor that is already open is just brought to the front with its content kept.
    if (multiFloorEditor_ == nullptr) {
        multiFloorEditor_ = new NrvnMultiFloorMapEditor(this, this, MapTransformTool(options_.programFolder));
        placeSecondaryWindow(*multiFloorEditor_, this);
    }
    multiFloorEditor_->show();
    multiFloorEditor_->activateWindow();
    multiFloorEditor_->raise();
}

boost::optional<QString> NrvnPilotDeckMainWindow::runHomeDockDialog()
{
    // Without parent, as the register command has always shown it.
    NrvnHomedockDlg dialog;
    if (PromptRunner::current().runDialog(dialog) != QDialog::Accepted) return boost::none;
    return dialog.displayName();
}

void NrvnPilotDeckMainWindow::runAboutDialog()
{
    NrvnAboutDlg dialog(this);
    PromptRunner::current().runDialog(dialog);
}

void NrvnPilotDeckMainWindow::runPluginManagerDialog()
{
    // A fresh dialog each time: it reads the host and the catalogue anew.
    NrvnPluginManagerWidget dialog(this);
    // Placed before it runs: Qt centres a dialog on its parent when first shown unless it has been
    // moved explicitly.
    placeBelowCommandStrip(dialog, *this, *topMenu_);
    PromptRunner::current().runDialog(dialog);
}

void NrvnPilotDeckMainWindow::runReleaseNotesDialog()
{
    NrvnReleaseNoteDlg dialog(this, options_.programFolder);
    PromptRunner::current().runDialog(dialog);
}

void NrvnPilotDeckMainWindow::runLanguageDialog()
{
    NrvnLanguageDlg dialog(this);
    PromptRunner::current().runDialog(dialog);
}

QWidget* NrvnPilotDeckMainWindow::createLayerSettingWidget(QWidget* parent)
{
    return new NrvnLayerSettingWidget(this, parent);
}

QWidget* NrvnPilotDeckMainWindow::createRobotSpeedWidget()
{
    return new NrvnRobotSpeedWidget;
}

// Null both when no robot is selected and when the robot manager has gone; the weak pointer is
// locked so that the manager lives through the call.
boost::shared_ptr<IRobot> NrvnPilotDeckMainWindow::selectedRobot()
{
    const auto manager = robotManager_.lock();
    return manager ? manager->getSelectedRobot() : nullptr;
}

std::shared_ptr<IRobotController> NrvnPilotDeckMainWindow::selectedRobotController()
{
    const auto robot = selectedRobot();
    if (!robot) return nullptr;
    return robot->getController();
}

QString NrvnPilotDeckMainWindow::mapViewStyleSheet()
{
    return MapButton::styleSheetText();
}

QString NrvnPilotDeckMainWindow::categoryTabsStyleSheet()
{
    // The general QWidget rule comes first: between style rules of equal weight the later one
    // wins, which lets the button rules override these colours.
    return "QWidget { background-color: rgb(64, 64, 64); color: rgb(230, 230, 230); }" + MenuButton::styleSheetText();
}

void NrvnPilotDeckMainWindow::onRobotConnected(const boost::shared_ptr<IRobot>&)
{
    const auto context = context::getApplicationContext();
    auto* view = workspace_->mapView();
    // The stored display flags are read for the first connection only, so a reconnect does not
    // overwrite what the view has been set to since. The marker is set even if initialisation
    // fails, and later connections call initialize again.
    if (!viewInitialised_) {
        const auto config = findService<IConfigManager>(*context);
        view->setFollowTarget(storedFlag(config.get(), "display.target_follow_mode"));
        view->setHeadingLocked(storedFlag(config.get(), "display.target_heading_locked_mode"));
        const int result = view->initialize(&robotData_.model());
        viewInitialised_ = true;
        // The robot is still driven and its status shown; only the 3D frame is skipped.
        if (result != 0) mainWindowLog().error("3D view initialisation failed with error %d", result);
        statusLabels_->showDriver(result == 0, QString::fromLatin1(view->driverName()));
    } else {
        view->initialize(&robotData_.model());
    }
    startTimers();
    // The workspace has to be running before the two updates below: the commands are rebuilt
    // against it and the eraser label reads its size from it.
    openWorkspace();
    updateWorkspaceTabs();
    updateEraserStatus();
    robotData_.model().setStatusKnown(true);
    statusLabels_->showConnection(tr("Connected"));
}

// Registers the service and then starts it; onRobotDisconnected undoes this in reverse, stopping
// it before removing it.
void NrvnPilotDeckMainWindow::openWorkspace()
{
    const auto context = context::getApplicationContext();
    const auto workspace =
        WorkspaceService::create(workspace_->mapView(), this, context, HostWorkmodeCatalogue::create());
    context->addService(workspace);
    context->startService(workspace);
}

void NrvnPilotDeckMainWindow::updateEraserStatus()
{
    const auto workspace = findHostWorkspace(*context::getApplicationContext());
    if (!workspace) return;
    statusLabels_->showEraser(workspace->eraserSize());
}

void NrvnPilotDeckMainWindow::changeEraserSize(bool grow)
{
    if (const auto workspace = findHostWorkspace(*context::getApplicationContext()))
        workspace->changeEraserSize(grow);
    updateEraserStatus();
}

void NrvnPilotDeckMainWindow::startTimers()
{
    // Clears any running set first, so a second connection does not leave old timers firing beside
    // the new ones.
    killTimers();
    frameTimer_ = startTimer(frameInterval);
    keyPollTimer_ = startTimer(keyPollInterval);
    statusTimer_ = startTimer(statusInterval);
}

void NrvnPilotDeckMainWindow::killTimers()
{
    // Works through pointers so that the fields themselves are zeroed. Zero stands for "not
    // running", which timersRunning and timerEvent rely on, and makes a second call harmless.
    for (int* timer : {&statusTimer_, &frameTimer_, &keyPollTimer_}) {
        if (*timer != 0) killTimer(*timer);
        *timer = 0;
    }
}

void NrvnPilotDeckMainWindow::timerEvent(QTimerEvent* event)
{
    // Waiting for the robots during shutdown processes events, so timers can still fire then; once
    // the window is closing, no frame may start on parts that are being taken down.
    if (closing_) return;
    const int id = event->timerId();
    // Stopped timers hold zero in their fields, so an id of zero would match one of them.
    if (id == 0) return;
    if (id == frameTimer_)
        runFrame();
    else if (id == statusTimer_)
        updateStatusBar();
    else if (id == keyPollTimer_)
        drive_.poll(selectedRobotController().get(), heldKeys_);
}

// One frame, in a fixed order: announce the start, apply pending robot data, announce the update,
// draw, refresh the commands and open forms, clear the change flags, announce the end.
void NrvnPilotDeckMainWindow::runFrame()
{
    const auto context = context::getApplicationContext();
    const auto facade = findFrameTick(*context);
    if (facade) facade->emitUpdateBegin();
    // Data that arrived since the last frame enters the model here, so the steps below work on the
    // model as this call leaves it.
    robotData_.applyPendingUpdates();
    if (facade) facade->emitUpdate();
    // A view whose device never came up renders nothing.
    workspace_->mapView()->markOverlayDirty();
    workspace_->mapView()->renderFrame();
    if (const auto commands = findService<ICommandManager>(*context)) commands->updateCommands();
    NrvnRobotClientDataModel& data = robotData_.model();
    if (mapEditor_ != nullptr) {
        mapEditor_->setControlFlags(int(data.getCtrlFlags()), false);
        mapEditor_->setLiveLaserScan(data.getLaserPoints(), data.getLaserScanPose());
    }
    if (healthForm_ != nullptr) healthForm_->updateFromRobotData(data);
    // Cleared after the view and the forms have read the model, since clearing earlier would hide
    // changes from them. Listeners to the end signal therefore find the flags already cleared.
    robotData_.clearChangeFlags();
    if (facade) facade->emitUpdateEnd();
}

void NrvnPilotDeckMainWindow::updateStatusBar()
{
    NrvnRobotClientDataModel& data = robotData_.model();
    statusLabels_->showStatus(
        statusBarTexts(data, data.getCurrentActionStatus(), workspace_->mapView()->zoomLevel(), data.reports()));
}

// Also stops frames, key polling and status refreshes, which resume when onRobotConnected starts
// the timers again.
void NrvnPilotDeckMainWindow::showDisconnectedStatus()
{
    statusLabels_->showConnection(tr("Disconnected"));
    killTimers();
}

void NrvnPilotDeckMainWindow::showConnectedStatus()
{
    robotData_.model().setStatusKnown(true);
    statusLabels_->showConnection(tr("Connected"));
}

// Unlike a disconnect, this keeps the timers running. The status is marked unknown before the
// texts are rebuilt, so the bar shows it at once rather than up to 200 ms later.
void NrvnPilotDeckMainWindow::showReconnectingStatus(int attempt)
{
    robotData_.model().setStatusKnown(false);
    statusLabels_->showConnection(tr("Reconnecting(%1)").arg(attempt));
    updateStatusBar();
}

void NrvnPilotDeckMainWindow::showAnsweringStatus(bool answering)
{
    robotData_.model().setStatusKnown(answering);
    if (answering)
        statusLabels_->showConnection(tr("Connected"));
    else
        statusLabels_->showWarning(tr("Not Answering"));
    updateStatusBar();
}

void NrvnPilotDeckMainWindow::onRobotDisconnected()
{
    // Stops the timers before the workspace is dismantled, so no frame runs against a half-removed
    // one.
    showDisconnectedStatus();
    const auto context = context::getApplicationContext();
    if (const auto workspace = findService<IWorkspace>(*context)) {
        // The modes are reset while the service is still running and registered.
        workspace->resetWorkmodes();
        const auto service = context->findServiceByType(typeid(IWorkspace));
        context->stopService(service);
        context->removeService(service);
    }
    updateWorkspaceTabs();
}

void NrvnPilotDeckMainWindow::updateWorkspaceTabs()
{
    QWidget* mapView = workspace_->mapView();
    // The map tab depends on a selected robot, not on whether the connection is answering.
    if (selectedRobot())
        workspace_->addWorkspaceTab(mapView, tr("Robot"));
    else
        workspace_->removeWorkspaceTab(mapView);
    const auto context = context::getApplicationContext();
    if (const auto commands = context ? findService<ICommandManager>(*context) : nullptr)
        commands->rebuildCategoryTabs();
    // The size hint depends on the tabs, so the height is taken after they have been rebuilt.
    topMenu_->setFixedHeight(topMenu_->tabWidget()->sizeHint().height());
    refreshCommands();
}

// The frame loop refreshes the commands as well, but only while a robot keeps the timers running;
// this covers changes outside it, such as switching full screen.
void NrvnPilotDeckMainWindow::refreshCommands()
{
    const auto context = context::getApplicationContext();
    if (const auto commands = context ? findService<ICommandManager>(*context) : nullptr) commands->updateCommands();
}

// The error text alone decides the outcome; the robot id, the flag and the session are ignored.
void NrvnPilotDeckMainWindow::onSigRobotConnectResult(QString, bool, QString errMsg, NrvnRobotTcpConnectSession)
{
    handleConnectResult(errMsg);
}

void NrvnPilotDeckMainWindow::handleConnectResult(const QString& error)
{
    if (!error.isEmpty()) {
        MessageBoxPrompt box;
        box.icon = QMessageBox::Critical;
        box.title = tr("Error");
        box.text = tr("Failed to start AP mode. \nPlease check the connection to the KAIRON wifi network.");
        // The real cause, in the connection's own words, behind the details button.
        box.detailedText = error;
        box.buttons = QMessageBox::Ok;
        box.buttonTexts[QMessageBox::Ok] = QObject::tr("Ok");
        PromptRunner::current().askMessageBox(box);
    }
    // Reached on success and failure alike; a return added to the error branch would leave the
    // window disabled.
    setEnabled(true);
}

void NrvnPilotDeckMainWindow::onRealPosOfMapView(QPointF position)
{
    statusLabels_->showPosition(position);
}

void NrvnPilotDeckMainWindow::onSetStatusBarVisible(bool visible)
{
    statusBar()->setVisible(visible);
}

void NrvnPilotDeckMainWindow::keyPressEvent(QKeyEvent* event)
{
    // The base class goes first, and a key it accepts is neither recorded as held nor used for the
    // eraser.
    QMainWindow::keyPressEvent(event);
    if (event->isAccepted()) return;
    // Auto-repeat delivers further presses of a key that is already down, so it is added just
    // once.
    if (!heldKeys_.contains(event->key())) heldKeys_.push_back(event->key());
    // The key already counts as held here; only the eraser shortcuts need it unmodified. A plain ]
    // grows the eraser and a plain [ shrinks it.
    if (event->modifiers() != Qt::NoModifier) return;
    if (event->key() == Qt::Key_BracketLeft || event->key() == Qt::Key_BracketRight) {
        changeEraserSize(event->key() == Qt::Key_BracketRight);
        event->accept();
    }
}

void NrvnPilotDeckMainWindow::keyReleaseEvent(QKeyEvent* event)
{
    QMainWindow::keyReleaseEvent(event);
    heldKeys_.removeAll(event->key());
}

bool NrvnPilotDeckMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Keys released while another window has the focus never reach this one.
    if (watched == this && event->type() == QEvent::WindowDeactivate && !heldKeys_.isEmpty()) {
        // Without this, an arrow key released elsewhere would stay in the list and the key poll
        // would go on passing it to the drive.
        heldKeys_.clear();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void NrvnPilotDeckMainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // Moving the window leaves the view's place inside it unchanged, so the view gets no move
    // event of its own and has to be told.
    workspace_->mapView()->syncWindowRect();
}

int NrvnPilotDeckMainWindow::startPlugins()
{
    return plugins_.start(options_.dataFolder, options_.programFolder, pluginApiVersion) ? 0 : noPluginHost;
}

void NrvnPilotDeckMainWindow::applyWindowSettings()
{
    const WindowSettings settings = readWindowSettings(findService<IConfigManager>(*context::getApplicationContext()).get());
    // Both sizes must be positive, otherwise the 1024 x 768 from setupUi stands. That is also the
    // minimum, so a stored 800 x 600 still gives 1024 x 768.
    if (settings.width > 0 && settings.height > 0) resize(settings.width, settings.height);
    // A size saved on a larger screen would put the status bar below this one's edge;
    // the frame the window manager adds is known once it frames the shown window.
    fitOnScreen(*this);
    keepOnScreen(*this);
    show();
    // Recorded before going full screen, so that toggleFullScreen has a normal state and geometry
    // to return to.
    savedState_ = windowState();
    savedGeometry_ = geometry();
    if (settings.fullScreen) showFullScreen();
    topMenu_->setUserName(settings.userName);
    updateWorkspaceTabs();
}

NrvnPilotDeckMainWindow::~NrvnPilotDeckMainWindow()
{
    // Removed before shutdown, which can process events while the window is being destroyed.
    if (application_) application_->removeEventFilter(this);
    // Does the work if the window was never closed; after closeEvent it repeats the steps on what
    // is left.
    shutdown();
    if (const auto manager = robotManager_.lock()) manager->setMainWindow(nullptr);
    instance_ = nullptr;
}

void NrvnPilotDeckMainWindow::closeEvent(QCloseEvent* event)
{
    // Set first, so timer events handled during the shutdown below are dropped.
    closing_ = true;
    // Must come before shutdown, which tears down the host and with it the configuration service
    // that stores the values.
    saveWindowSettings();
    shutdown();
    event->accept();
}

void NrvnPilotDeckMainWindow::saveWindowSettings()
{
    // The namespace in the call below is needed: this member has the same name as the free
    // function and would hide it.
    if (const auto config = findService<IConfigManager>(*context::getApplicationContext()))
        pilot_deck::saveWindowSettings(*config, *this);
}

void NrvnPilotDeckMainWindow::shutdown()
{
    // Each ends its own 3D view and reads its services as it goes, so before both do.
    delete mapEditor_.data();
    delete multiFloorEditor_.data();
    delete healthForm_.data();
    const auto context = context::getApplicationContext();
    // Null on a repeated run, when the services are gone, so the disconnect and the wait are
    // skipped.
    if (IRobotConnections* manager = findRobotConnections(*context)) {
        // Covers just the disconnect and the wait, and is reset afterwards because the instance is
        // shared and outlives this window.
        UnfinishedActions::instance().setProgramEnding(true);
        manager->disconnectCurrentRobot();
        waitForRobotsToLetGo();
        UnfinishedActions::instance().setProgramEnding(false);
    }
    // Repeated here because the wait can time out before onRobotDisconnected has stopped the
    // timers.
    showDisconnectedStatus();
    if (const auto commands = findService<ICommandManager>(*context)) commands->removeAllCommands();
    // Plug-ins stop while the view and the host still exist; tearDownHost comes last because the
    // steps above look up services.
    plugins_.stop();
    workspace_->mapView()->shutdown();
    tearDownHost();
}

// The disconnect is only queued: the controller's threads must end before the
// services they use are stopped.
void NrvnPilotDeckMainWindow::waitForRobotsToLetGo()
{
    const auto manager = robotManager_.lock();
    if (!manager) return;
    QElapsedTimer waited;
    waited.start();
    // Both conditions must clear: the manager may still have a selected robot after its list is
    // empty, or the reverse.
    while (!manager->getRobots().empty() || manager->getSelectedRobot()) {
        // With the default of 5000 ms, a connection that hangs delays the exit by about five
        // seconds and then the shutdown goes on without it.
        if (waited.elapsed() >= options_.disconnectWait.count()) {
            mainWindowLog().warn("the robot connection did not end within %lld ms; shutting down anyway",
                                 static_cast<long long>(options_.disconnectWait.count()));
            return;
        }
        // The queued disconnect can finish only if this thread handles its events, so a plain
        // sleep would wait out the whole limit. Each round handles events for up to about 10 ms,
        // and the 5 ms sleep keeps the loop from spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

} // namespace vemo::kairon::pilot_deck
