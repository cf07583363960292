// The robot connection as the main window lives it: connected, the workspace
// and the three timers (frame, key poll, status); disconnected, both go away.
#include "main/find_service.h"
#include "main/nrvn_base_health_info_form.h"
#include "main/nrvn_pilot_deck_main_window.h"
#include "main/status_bar_texts.h"

#include "host_api/commands/i_command_manager.h"
#include "context/application_context.h"
#include "map_editor/nrvn_map_editor_form.h"
#include "host_api/services/i_config_manager.h"
#include "views/nrvn_main_frm_map_view.h"
#include "widgets/nrvn_top_menu_widget.h"
#include "widgets/nrvn_workspace_widget.h"
#include "host_api/widgets/prompt_runner.h"
#include "workspace/pilot_deck_main_service.h"
#include "workspace/workspace_service.h"

#include "system/util/logger.h"

#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimerEvent>

namespace vemo::kairon::pilot_deck {
namespace {

// Milliseconds: about 33 frames, 10 key polls and 5 status updates a second.
constexpr int frameInterval = 30;
constexpr int keyPollInterval = 100;
constexpr int statusInterval = 200;

// Only the exact text "true" sets the flag; a missing config manager, a missing key or any other
// text gives false.
bool storedFlag(IConfigManager* config, const char* key)
{
    const auto value = config ? config->getValue(key) : boost::none;
    return value && *value == "true";
}

} // namespace

// Runs the whole change to the connected state. The view is set up first, because the frame timer
// started afterwards renders it, and the workspace is opened before the eraser label, which reads
// its size from the workspace service.
void NrvnPilotDeckMainWindow::onRobotConnected(const boost::shared_ptr<IRobot>&)
{
    const auto context = context::getApplicationContext();
    auto* view = workspace_->mapView();
    // The stored follow and heading modes are read on the first connection only, so a later
    // reconnect keeps what the view has by then.
    if (!viewInitialised_) {
        const auto config = findService<IConfigManager>(*context);
        view->setFollowTarget(storedFlag(config.get(), "display.target_follow_mode"));
        view->setHeadingLocked(storedFlag(config.get(), "display.target_heading_locked_mode"));
        const int result = view->initialize(&robotData_.model());
        // Set even when initialize failed. Later connections take the short branch, which tries
        // the device again but leaves the driver label as it is.
        viewInitialised_ = true;
        QLabel* driver = labels_.back();
        if (result == 0) {
            driver->setStyleSheet("QLabel { color: white; }");
            driver->setText(QString::fromLatin1(view->driverName()));
        } else {
            // The robot is still driven and its status shown; only the 3D frame is skipped.
            log().error("3D view initialisation failed with error %d", result);
            driver->setStyleSheet("QLabel { color: red; }");
            driver->setText("No Graphics Driver");
        }
    } else {
        view->initialize(&robotData_.model());
    }
    startTimers();
    openWorkspace();
    updateWorkspaceTabs();
    updateEraserStatus();
    showConnectionText(tr("Connected"));
}

// Creates a workspace service for this connection; onRobotDisconnected stops it and takes it out
// of the context again. It is registered before it is started.
void NrvnPilotDeckMainWindow::openWorkspace()
{
    const auto context = context::getApplicationContext();
    const auto workspace = WorkspaceService::create(workspace_->mapView(), this, context);
    context->addService(workspace);
    context->startService(workspace);
}

// Leaves the label unchanged when no workspace is registered, as is the case between connections.
void NrvnPilotDeckMainWindow::updateEraserStatus()
{
    const auto workspace = boost::dynamic_pointer_cast<WorkspaceService>(
        findService<IWorkspace>(*context::getApplicationContext()));
    if (!workspace) return;
    labels_[2]->setText(tr("Eraser: %1").arg(static_cast<double>(workspace->eraserSize()), 0, 'g', 1));
}

// Reached from the bracket keys. Without a workspace nothing is resized, and the label update
// returns early too.
void NrvnPilotDeckMainWindow::changeEraserSize(bool grow)
{
    if (const auto workspace = boost::dynamic_pointer_cast<WorkspaceService>(
            findService<IWorkspace>(*context::getApplicationContext())))
        workspace->changeEraserSize(grow);
    updateEraserStatus();
}

// Stops timers that are still running first; otherwise their ids would be overwritten and they
// would go on firing with no way to stop them.
void NrvnPilotDeckMainWindow::startTimers()
{
    killTimers();
    frameTimer_ = startTimer(frameInterval);
    keyPollTimer_ = startTimer(keyPollInterval);
    statusTimer_ = startTimer(statusInterval);
}

// Works on the members through pointers, so each id is also reset to 0, the mark for "not
// running". That makes a repeated call harmless.
void NrvnPilotDeckMainWindow::killTimers()
{
    for (int* timer : {&statusTimer_, &frameTimer_, &keyPollTimer_}) {
        if (*timer != 0) killTimer(*timer);
        *timer = 0;
    }
}

// Tells the three timers apart by id.
void NrvnPilotDeckMainWindow::timerEvent(QTimerEvent* event)
{
    // While the window closes, the wait for the robots still processes events, so ticks can arrive
    // in the middle of the teardown.
    if (closing_) return;
    const int id = event->timerId();
    // A stopped timer's member holds 0, so an id of 0 would match it by mistake.
    if (id == 0) return;
    if (id == frameTimer_)
        runFrame();
    else if (id == statusTimer_)
        updateStatusBar();
    else if (id == keyPollTimer_)
        drive_.poll(selectedRobotController().get(), heldKeys_);
}

// One frame in a fixed order: pending robot data is applied between the begin and update signals,
// then the view is drawn, the commands refreshed and the open secondary windows fed. Listeners to
// the update signal thus see the new data.
void NrvnPilotDeckMainWindow::runFrame()
{
    const auto context = context::getApplicationContext();
    const auto facade = boost::dynamic_pointer_cast<PilotDeckMainService>(findService<IPilotDeckMain>(*context));
    if (facade) facade->emitUpdateBegin();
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
    // Cleared only after the view, the commands, the map editor and the health form have had their
    // turn, so the flags still stand for all of them. Clearing earlier would hide this frame's
    // changes from them.
    robotData_.clearChangeFlags();
    if (facade) facade->emitUpdateEnd();
}

void NrvnPilotDeckMainWindow::updateStatusBar()
{
    // The texts are made afresh from the model at each tick. The pointers below refer into the
    // local texts object and are used only within this call.
    NrvnRobotClientDataModel& data = robotData_.model();
    const StatusBarTexts texts = statusBarTexts(data, data.getCurrentActionStatus(), workspace_->mapView()->zoomLevel());
    const QString* inOrder[] = {&texts.action,  &texts.localization, &texts.temperature,
                                &texts.battery, &texts.dcIn,         &texts.charging,
                                &texts.dock,    &texts.mapSize,      &texts.scale};
    // Labels 1 (action) and 3 to 10; the eraser label sits between action and localisation.
    const int positions[] = {1, 3, 4, 5, 6, 7, 8, 9, 10};
    // The two arrays run in parallel: index 0 puts the action into label 1, index 1 the
    // localisation into label 3. A new text needs an entry in both, at the same place.
    for (size_t i = 0; i < std::size(positions); ++i) labels_[positions[i]]->setText(*inOrder[i]);
}

void NrvnPilotDeckMainWindow::showConnectionText(const QString& text)
{
    connectionLabel()->setStyleSheet("QLabel { color: white; }");
    connectionLabel()->setText(text);
}

// Also stops the timers, so the status labels keep their last texts. Only onRobotConnected starts
// the timers again; showConnectedStatus changes the label alone.
void NrvnPilotDeckMainWindow::showDisconnectedStatus()
{
    showConnectionText(tr("Disconnected"));
    killTimers();
}

void NrvnPilotDeckMainWindow::showConnectedStatus()
{
    showConnectionText(tr("Connected"));
}

// Changes only the label. The timers run on, so frames, key polls and status updates continue
// during the attempts.
void NrvnPilotDeckMainWindow::showReconnectingStatus(int attempt)
{
    showConnectionText(tr("Reconnecting(%1)").arg(attempt));
}

// Undoes onRobotConnected. The timers stop first, so no frame or key poll runs while the workspace
// is taken down.
void NrvnPilotDeckMainWindow::onRobotDisconnected()
{
    showDisconnectedStatus();
    const auto context = context::getApplicationContext();
    if (const auto workspace = findService<IWorkspace>(*context)) {
        // The work modes are reset while the service is still running and registered; after that
        // it is stopped and then removed.
        workspace->resetWorkmodes();
        const auto service = context->findServiceByType(typeid(IWorkspace));
        context->stopService(service);
        context->removeService(service);
    }
    updateWorkspaceTabs();
}

// Brings the tabs in line with the selected robot: the map view has a tab only while there is one.
// Called at the start, on connect and on disconnect.
void NrvnPilotDeckMainWindow::updateWorkspaceTabs()
{
    QWidget* mapView = workspace_->mapView();
    if (selectedRobot())
        workspace_->addWorkspaceTab(mapView, tr("Robot"));
    else
        workspace_->removeWorkspaceTab(mapView);
    const auto context = context::getApplicationContext();
    if (const auto commands = context ? findService<ICommandManager>(*context) : nullptr)
        commands->rebuildCategoryTabs();
    // Measured after the category tabs are rebuilt, since their content decides the height the
    // strip needs.
    topMenu_->setFixedHeight(topMenu_->tabWidget()->sizeHint().height());
    refreshCommands();
}

void NrvnPilotDeckMainWindow::refreshCommands()
{
    const auto context = context::getApplicationContext();
    if (const auto commands = context ? findService<ICommandManager>(*context) : nullptr) commands->updateCommands();
}

// Only the error text decides the outcome; the other arguments are not read.
void NrvnPilotDeckMainWindow::onSigRobotConnectResult(QString, bool, QString errMsg, NrvnRobotTcpConnectSession)
{
    handleConnectResult(errMsg);
}

// An empty text means success and shows nothing. The window is enabled again in both cases, after
// the message box call has returned, so a failed attempt does not leave it locked.
void NrvnPilotDeckMainWindow::handleConnectResult(const QString& error)
{
    if (!error.isEmpty()) {
        MessageBoxPrompt box;
        box.icon = QMessageBox::Critical;
        box.title = tr("Error");
        // The real cause below the hint, so it is not lost.
        box.text = tr("Failed to start AP mode. \nPlease check the connection to the KAIRON wifi network.") +
                   "\n\n" + error;
        box.buttons = QMessageBox::Ok;
        box.buttonTexts[QMessageBox::Ok] = QObject::tr("Ok");
        PromptRunner::current().askMessageBox(box);
    }
    setEnabled(true);
}

// Three decimals, so 1.23456 and -2 read "(1.235, -2.000)". No timeout is given, so the text stays
// until another message replaces it.
void NrvnPilotDeckMainWindow::onRealPosOfMapView(QPointF position)
{
    statusBar()->showMessage(QString::asprintf("(%.3f, %.3f)", position.x(), position.y()));
}

void NrvnPilotDeckMainWindow::onSetStatusBarVisible(bool visible)
{
    statusBar()->setVisible(visible);
}

} // namespace vemo::kairon::pilot_deck
