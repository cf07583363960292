/*
 * Carries log records from the controller's status thread to the viewer. The subscription's
 * callback queues them in pending_ under pendingMutex_; flushPending, run on the main window's
 * update event, takes the queue, adds it to history_ and hands the batch to the viewer if there is
 * one. history_ lets a viewer opened later start with the records already received. Both queues
 * are bounded by historyCapacity and are emptied when the robot disconnects.
 */
#include "tools/peer_log/peer_log_plugin.h"

#include "host_api/commands/i_command_manager.h"
#include "host_api/controller/controller.h"
#include "robot_platforms/diagnosis/log_message.h"
#include "host_api/robots/i_robot_manager.h"
#include "host_api/services/i_config_manager.h"
#include "tools/peer_log/auto_save_clock.h"
#include "tools/peer_log/nrvn_peer_log_form.h"
#include "tools/peer_log/peer_log_cmd.h"
#include "host_api/workspace/i_pilot_deck_main.h"
#include "host_api/workspace/i_workspace.h"
#include "host_api/workspace/main_update_event.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <utility>

namespace vemo::kairon::pilot_deck::log_view {

using boost::placeholders::_1;

PeerLogPluginSignalAgent::PeerLogPluginSignalAgent(PeerLogPlugin* plugin) : plugin_(plugin)
{
    // Queued, so that the code emitting the signal has returned before the form is deleted.
    connect(this, &PeerLogPluginSignalAgent::signalAfterPeerLogFormClose, this,
            &PeerLogPluginSignalAgent::afterPeerLogFormClose, Qt::QueuedConnection);
}

void PeerLogPluginSignalAgent::afterPeerLogFormClose()
{
    plugin_->deleteViewer();
}

PeerLogPlugin::PeerLogPlugin()
    : PluginLifecycle("pilotdeck.plugin.peer_log", "Kairon Peer Log"), signalAgent_(this),
      clock_(std::make_shared<AutoSaveClock>())
{
}

PeerLogPlugin::~PeerLogPlugin()
{
    delete viewer_.data();
}

std::shared_ptr<robot_platforms::kairon::ctrl::Controller> PeerLogPlugin::getRobotController() const
{
    // A missing manager, robot or controller all end in null, which callers must test.
    const auto manager = findService<IRobotManager>();
    const auto robot = manager ? manager->getSelectedRobot() : nullptr;
    return robot ? robot->getController() : nullptr;
}

QString PeerLogPlugin::robotName() const
{
    const auto manager = findService<IRobotManager>();
    const auto robot = manager ? manager->getSelectedRobot() : nullptr;
    return robot ? QString::fromStdString(robot->getName()) : QString();
}

boost::shared_ptr<IPilotDeckMain> PeerLogPlugin::getPilotDeckMain() const
{
    return findService<IPilotDeckMain>();
}

boost::shared_ptr<IConfigManager> PeerLogPlugin::getConfigManager() const
{
    return findService<IConfigManager>();
}

std::string PeerLogPlugin::autoSaveRoot() const
{
    // A root that was set wins over the chosen one.
    if (!autoSaveRoot_.empty()) return autoSaveRoot_;
    return chooseAutoSaveRoot(QCoreApplication::applicationDirPath().toStdString(),
                              QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toStdString());
}

NrvnPeerLogForm* PeerLogPlugin::viewer() const
{
    return viewer_.data();
}

bool PeerLogPlugin::hasWorkspace() const
{
    return static_cast<bool>(findService<IWorkspace>());
}

void PeerLogPlugin::onInitialize()
{
    command_ = boost::make_shared<PeerLogCmd>(shared_from_this());
    addService(command_);
    // The step holds its own copy of the command, because onFinalize resets command_.
    addUndoStep("command", [this, command = command_] {
        if (const auto manager = findService<ICommandManager>()) manager->removeCommand(command);
    });
    if (const auto main = getPilotDeckMain()) {
        // The bound shared pointer keeps the plug-in alive for as long as the connection exists,
        // so the undo step has to disconnect it. The same holds for the robot events below.
        const auto handle = main->updateEvent().connect(boost::bind(&PeerLogPlugin::flushPending, shared_from_this()));
        addUndoStep("frame", [main, handle] { main->updateEvent().disconnect(handle.id); });
    }
    if (const auto robots = findService<IRobotManager>()) {
        const auto connected =
            robots->robotConnectedEvent().connect(boost::bind(&PeerLogPlugin::onRobotConnected, shared_from_this(), _1));
        const auto disconnected = robots->robotDisconnectedEvent().connect(
            boost::bind(&PeerLogPlugin::onRobotDisconnected, shared_from_this(), _1));
        addUndoStep("robot events", [robots, connected, disconnected] {
            robots->robotDisconnectedEvent().disconnect(disconnected.id);
            robots->robotConnectedEvent().disconnect(connected.id);
        });
    }
}

void PeerLogPlugin::onFinalize()
{
    // A subscriberId of 0 stands for no subscription. Cancelling comes before the queue is
    // cleared, so that fewer late records land in it.
    if (handle_.subscriberId != 0) unsubscribe(getRobotController());
    {
        // The block releases the mutex before the viewer is torn down.
        std::lock_guard<std::mutex> lock(pendingMutex_);
        pending_.clear();
        dropped_ = 0;
    }
    deleteViewer();
    history_.clear();
    command_.reset();
}

void PeerLogPlugin::onRobotConnected(const boost::shared_ptr<IRobot>&)
{
    const auto controller = getRobotController();
    if (!controller) return;
    Request request;
    request.topic = robot_platforms::diagnosis::onlineslamLogTopic;
    request.interval = 100;
    request.readMultipleMessages = true;
    request.options.qos = system::util::diagnosis::Qos::at_most_once;
    request.options.timeoutInSeconds = 30;
    // Weakly: the controller's status thread may call once more after finalize.
    request.callback = [weak = boost::weak_ptr<PeerLogPlugin>(shared_from_this())](const Request::Messages& messages) {
        // Once the plug-in is gone the lock yields null and the call does nothing; while it runs,
        // self keeps the plug-in alive.
        if (const auto self = weak.lock()) self->onLogMessages(messages);
    };
    request.readCallback = [weak = boost::weak_ptr<PeerLogPlugin>(shared_from_this())](std::size_t count) {
        if (const auto self = weak.lock()) self->backlog_.onRead(count);
    };
    // Before subscribing, since reads may be reported from then on and a later reset could wipe
    // out the first of them.
    backlog_.reset();
    if (!controller->getDiagnosisProxy().subscribe(request)) {
        logger().warn("can not subscribe %s: %s", request.topic.c_str(), request.error.c_str());
        return;
    }
    // Kept only after success; unsubscribe needs it to cancel.
    handle_ = request.handle;
}

void PeerLogPlugin::onRobotDisconnected(const boost::shared_ptr<IRobot>& robot)
{
    // The event comes before the controller is detached: cancel there, or the
    // controller's proxy keeps calling into the plug-in.
    unsubscribe(robot ? robot->getController() : nullptr);
    backlog_.reset();
    // No frame may come while no robot is connected: the note goes now.
    if (viewer_) viewer_->showBehindRobot(false);
    {
        // Records still queued came from the robot that is leaving and must not reach the viewer
        // with the next frame.
        std::lock_guard<std::mutex> lock(pendingMutex_);
        pending_.clear();
    }
    history_.clear();
    emit signalAgent_.signalNeedCloseAutoSaveFile();
}

void PeerLogPlugin::unsubscribe(const std::shared_ptr<robot_platforms::kairon::ctrl::Controller>& controller)
{
    if (handle_.subscriberId != 0 && controller) controller->getDiagnosisProxy().unsubscribe(handle_);
    // Forgotten even when there was no controller to cancel with, so a second call does nothing.
    handle_ = {};
}

void PeerLogPlugin::onLogMessages(const Request::Messages& messages)
{
    if (!messages) return;
    // Runs on the status thread, so it touches only what the mutex guards and leaves history_ and
    // the viewer to flushPending.
    std::lock_guard<std::mutex> lock(pendingMutex_);
    for (const auto& message : *messages) {
        // When frames lag behind, the oldest record makes room for the new one, and the loss is
        // counted for the next frame's warning.
        if (pending_.size() >= historyCapacity) {
            pending_.pop_front();
            ++dropped_;
        }
        pending_.push_back(message.payload);
    }
}

std::size_t PeerLogPlugin::droppedPending() const
{
    std::lock_guard<std::mutex> lock(pendingMutex_);
    return dropped_;
}

void PeerLogPlugin::flushPending()
{
    std::deque<Record> batch;
    std::size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(pendingMutex_);
        // Swapping keeps the lock short: the status thread does not wait while the viewer takes
        // the batch.
        batch.swap(pending_);
        // Sets the count back to zero, so each loss is logged once and droppedPending tells only
        // of losses since the last flush.
        std::swap(dropped, dropped_);
    }
    if (dropped != 0) logger().warn("%zu log records dropped before the frame took them", dropped);
    // Must stay ahead of the return for an empty batch: a read without lines brings no records but
    // can end the backlog, and the note has to go then too.
    if (viewer_) viewer_->showBehindRobot(backlog_.behind());
    if (batch.empty()) return;
    for (const Record& record : batch) {
        // Drops from the front, so the newest historyCapacity records remain.
        if (history_.size() >= historyCapacity) history_.pop_front();
        history_.push_back(record);
    }
    if (viewer_) viewer_->appendRecords(std::vector<Record>(batch.begin(), batch.end()));
}

void PeerLogPlugin::clearRecords()
{
    {
        // Without emptying the queue as well, the next frame would bring back records from before
        // the clearing.
        std::lock_guard<std::mutex> lock(pendingMutex_);
        pending_.clear();
    }
    history_.clear();
}

int PeerLogPlugin::showViewer()
{
    // Only a missing workspace gives 1; a missing main window gives 0 and shows nothing.
    if (!hasWorkspace()) return 1;
    const auto main = getPilotDeckMain();
    if (!main) return 0;
    if (!viewer_) {
        viewer_ = new NrvnPeerLogForm(shared_from_this());
        // A new dock is shown: toggling it now would hide it again at the first click.
        main->addDockWidget(viewer_, QObject::tr("Peer Log").toStdString(), 2, 125, 75);
        // Records still in pending_ are not in history_ yet. They follow with the next flush, so
        // the new viewer gets none twice.
        viewer_->appendRecords(std::vector<Record>(history_.begin(), history_.end()));
        viewer_->showBehindRobot(backlog_.behind());
        return 0;
    }
    main->toggleDockWidget(viewer_);
    return 0;
}

void PeerLogPlugin::deleteViewer()
{
    if (!viewer_) return;
    // Once docked the viewer belongs to its dock: closing the dock deletes both.
    if (const auto main = getPilotDeckMain()) main->closeDockWidget(viewer_);
    // Reached with a live form only if no dock deleted it. This relies on viewer_ reading null
    // after the dock has deleted the form; deleting null does nothing.
    delete viewer_.data();
}

} // namespace vemo::kairon::pilot_deck::log_view
