/*
 * Keeps the registry of robots and the selected id under the service mutex, and drives connecting,
 * disconnecting and reconnecting. Public requests are queued to agent_, whose slots call the on...
 * handlers here. One connect thread serves requested connects and reconnects, and connecting_ is
 * set while its outcome is awaited. A good outcome registers, selects and announces the robot; a
 * bad one goes to reportFailure(). A lost robot is first removed, then sought again with the
 * session it had. Late signals are expected, so handlers compare them with the selected robot and
 * the current run before acting.
 */
#include "robots/robot_manager.h"

#include "context/application_context.h"
#include "host_api/commands/unfinished_actions.h"
#include "host_api/controller/controller.h"
#include "host_api/controller/controller_device_info.h"
#include "host_api/controller/nrvn_robot_controller_signal_agent.h"
#include "host_api/controller/robot_answering_agent.h"
#include "robots/device_serial.h"
#include "robots/nrvn_connect_thread.h"
#include "host_api/robots/robot.h"
#include "host_api/services/i_config_manager.h"

#include <QMetaObject>

#include <boost/make_shared.hpp>

#include <exception>
#include <future>
#include <stdexcept>
#include <thread>
#include <utility>

namespace vemo::kairon::pilot_deck {

using robot_platforms::kairon::ctrl::ControllerDeviceInfo;

// A finished run as the connect thread left it.
struct RobotManager::Outcome {
    // Empty for a connect the user asked for, otherwise the lost robot's id; it decides which
    // signals tell the result.
    QString reconnectRobotId;
    bool isByInputIP = false;
    NrvnRobotTcpConnectSession session;
    NrvnConnectThread::ControllerPtr controller;
    QString errMsg;
    robot_platforms::ConnectionFailure failure = robot_platforms::ConnectionFailure::unknown;
};

boost::shared_ptr<RobotManager> RobotManager::create(RobotManagerOptions options)
{
    return boost::make_shared<RobotManager>(std::move(options));
}

// makeConnectThread() uses options_ and connects to agent_, so both members have to be initialised
// before connectThread_.
RobotManager::RobotManager(RobotManagerOptions options)
    : options_(std::move(options)),
      context_(options_.context ? options_.context : context::getApplicationContext()),
      agent_(*this),
      connectThread_(makeConnectThread())
{
    addProvide(typeid(IRobotManager));
    UnfinishedActions::instance().setLinkDroppedQuery([this](const std::string& id) { return isLinkDropped(id); });
}

RobotManager::~RobotManager()
{
    // The query captured this, so it must be withdrawn before the manager goes.
    UnfinishedActions::instance().setLinkDroppedQuery({});
}

// Also called by stopConnectRun() to replace a thread that does not end, so the wiring to the
// relay is kept here in one place. Both connections are queued, which brings the handlers onto the
// relay's thread.
std::unique_ptr<NrvnConnectThread> RobotManager::makeConnectThread()
{
    auto thread = std::make_unique<NrvnConnectThread>(options_.createController, options_.reconnectPause);
    QObject::connect(thread.get(), &NrvnConnectThread::signalTryReconnecting, &agent_,
                     &NrvnRobotManagerSignalAgent::onConnectThreadTryReconnecting, Qt::QueuedConnection);
    QObject::connect(thread.get(), &QThread::finished, &agent_, &NrvnRobotManagerSignalAgent::onConnectThreadFinished,
                     Qt::QueuedConnection);
    return thread;
}

// Returns shared ownership, so a robot stays alive for the caller even if it is removed from the
// registry right after the lock is released.
boost::shared_ptr<IRobot> RobotManager::getRobot(const std::string& id)
{
    boost::lock_guard<boost::mutex> lock(serviceMutex());
    const auto found = robots_.find(id);
    return found == robots_.end() ? nullptr : found->second;
}

std::vector<boost::shared_ptr<IRobot>> RobotManager::getRobots()
{
    boost::lock_guard<boost::mutex> lock(serviceMutex());
    std::vector<boost::shared_ptr<IRobot>> robots;
    robots.reserve(robots_.size());
    for (const auto& entry : robots_)
        robots.push_back(entry.second);
    return robots;
}

boost::shared_ptr<IRobot> RobotManager::getSelectedRobot()
{
    boost::lock_guard<boost::mutex> lock(serviceMutex());
    // With no selection the id is empty and finds nothing, because addRobot() refuses empty ids.
    const auto found = robots_.find(selectedRobotId_);
    return found == robots_.end() ? nullptr : found->second;
}

// Does not return: callers rely on the exception to leave the method, which also releases a held
// service lock. The message goes through "%s" so that a percent sign in an id is not taken as a
// format.
void RobotManager::refuse(const std::string& message)
{
    logger().error("%s", message.c_str());
    throw std::runtime_error(message);
}

void RobotManager::addRobot(const boost::shared_ptr<IRobot>& robot)
{
    if (!robot)
        refuse("addRobot(), null pointer.");
    const std::string id = robot->getId();
    if (id.empty())
        refuse("addRobot(), robot id is empty.");
    boost::lock_guard<boost::mutex> lock(serviceMutex());
    // emplace() leaves an existing entry untouched, so a second robot with the same id is refused
    // and the first stays registered.
    if (!robots_.emplace(id, robot).second)
        refuse("addRobot(), duplicated robot id (" + id + ").");
    logger().info("addRobot(), robot id (%s) added.", id.c_str());
}

void RobotManager::removeRobot(const std::string& id)
{
    boost::lock_guard<boost::mutex> lock(serviceMutex());
    removeLocked(id);
}

// The caller must hold the service mutex. The selection is cleared along with the entry so that it
// cannot name a robot that has been removed; an unknown id is only logged.
void RobotManager::removeLocked(const std::string& id)
{
    if (selectedRobotId_ == id)
        selectedRobotId_.clear();
    const unsigned long long removed = robots_.erase(id);
    if (removed == 0)
        logger().warn("removeRobot(), removed count is %llu, robot id (%s).", removed, id.c_str());
}

void RobotManager::removeRobot(const boost::shared_ptr<IRobot>& robot)
{
    if (!robot)
        refuse("removeRobot(), null pointer.");
    removeRobot(robot->getId());
}

void RobotManager::removeAllRobots()
{
    boost::lock_guard<boost::mutex> lock(serviceMutex());
    selectedRobotId_.clear();
    robots_.clear();
    logger().info("removeAllRobots().");
}

void RobotManager::selectSingleRobot(const std::string& id)
{
    boost::lock_guard<boost::mutex> lock(serviceMutex());
    // An unknown id leaves the earlier selection in place.
    if (robots_.count(id) == 0) {
        logger().warn("selectSingleRobot(), robot id (%s) not found.", id.c_str());
        return;
    }
    selectedRobotId_ = id;
}

void RobotManager::selectSingleRobot(const boost::shared_ptr<IRobot>& robot)
{
    if (!robot)
        refuse("selectSingleRobot(), null pointer.");
    selectSingleRobot(robot->getId());
}

void RobotManager::clearSelection()
{
    boost::lock_guard<boost::mutex> lock(serviceMutex());
    selectedRobotId_.clear();
}

bool RobotManager::onStop()
{
    // The service lock is held already.
    selectedRobotId_.clear();
    // Cleared directly rather than through removeAllRobots(), which would lock the same
    // non-recursive mutex again and hang.
    robots_.clear();
    return true;
}

// Returns before anything has happened; the outcome comes later as signalRobotConnectResult. The
// slot is found by name at run time, so its name and argument types must match the relay's
// declaration. The arguments are copied into the queued call.
void RobotManager::connectToRobotByDiscovery(const QString& host, int port, const QString& ip)
{
    QMetaObject::invokeMethod(&agent_, "onReqConnectToRobotByDiscovery", Qt::QueuedConnection, Q_ARG(QString, host),
                              Q_ARG(int, port), Q_ARG(QString, ip));
}

void RobotManager::connectToRobotByInputIP(int port, const QString& ip)
{
    QMetaObject::invokeMethod(&agent_, "onReqConnectToRobotByInputIP", Qt::QueuedConnection, Q_ARG(int, port),
                              Q_ARG(QString, ip));
}

void RobotManager::disconnectCurrentRobot()
{
    QMetaObject::invokeMethod(&agent_, "onReqDisconnectCurrentRobot", Qt::QueuedConnection);
}

boost::optional<std::string> RobotManager::readDeviceSerial(const std::string& ip)
{
    // The namespace is needed: unqualified, the name would find this member and call itself
    // without end.
    return pilot_deck::readDeviceSerial(ip);
}

void RobotManager::onConnectToRobotByDiscovery(const QString& host, int port, const QString& ip)
{
    startConnect(false, host, port, ip);
}

void RobotManager::onConnectToRobotByInputIP(int port, const QString& ip)
{
    // Only an address is known here, so it also serves as the host.
    startConnect(true, ip, port, ip);
}

// Starts a requested connect unless a run is in progress, be it another request or a reconnect;
// that run is left undisturbed. The flag is set before the thread starts, so its finish is not
// mistaken for a stale one.
void RobotManager::startConnect(bool isByInputIP, const QString& host, int port, const QString& ip)
{
    if (connecting_) {
        // Answered, so that a window waiting for the result is enabled again.
        logger().warn("connect request for %s while another connect runs: busy.", ip.toStdString().c_str());
        emit agent_.signalRobotConnectResult(QString(), isByInputIP, "busy",
                                             {host.toStdString(), ip.toStdString(), port},
                                             robot_platforms::ConnectionFailure::unknown);
        return;
    }
    connecting_ = true;
    connectThread_->reset();
    connectThread_->startConnect(isByInputIP, host, port, ip);
}

void RobotManager::onConnectThreadFinished()
{
    // Stale: a run cancelled by a disconnect, or one that ended before a new run started.
    if (!connecting_ || connectThread_->isRunning())
        return;
    NrvnConnectThread& thread = *connectThread_;
    // Everything is copied out before reset(), since the same thread object is used for the next
    // run.
    const Outcome outcome{thread.reconnectRobotId(), thread.isByInputIP(),
                          {thread.host().toStdString(), thread.ip().toStdString(), thread.port()}, thread.controller(),
                          thread.errMsg(), thread.failure()};
    thread.reset();
    // Cleared before the result is told, so that a request handled while a listener shows a modal
    // box is not answered with "busy".
    connecting_ = false;
    // Success needs both a controller and an empty error text; either one missing counts as a
    // failure.
    if (!outcome.controller || !outcome.errMsg.isEmpty()) {
        reportFailure(outcome, outcome.errMsg);
        return;
    }
    if (mainWindow_ == nullptr) {
        logger().warn("connected without a main window: the robot is not registered.");
        const NrvnConnectThread::ControllerPtr controller = outcome.controller;
        // The controller is connected but will belong to no robot, so it is disconnected here. The
        // lambda holds its own reference in case this outlasts the wait.
        finishInBackground([controller] { controller->disconnect(); });
        reportFailure(outcome, "no main window");
        return;
    }
    registerConnected(outcome);
}

// Wires the controller's signals, builds the robot and puts it in the registry, then tells the
// window, the signal listeners and the event handlers in that order. Needs a main window, which
// onConnectThreadFinished() has checked.
void RobotManager::registerConnected(const Outcome& outcome)
{
    const NrvnConnectThread::ControllerPtr& controller = outcome.controller;
    ControllerDeviceInfo info;
    controller->getCachedDeviceInfo(info);
    const std::string& id = info.robotId;
    QObject::connect(controller->getSignalAgent(), &NrvnRobotControllerSignalAgent::signalRobotControllerDisconnected,
                     &agent_, &NrvnRobotManagerSignalAgent::onRobotControllerDisconnected, Qt::QueuedConnection);
    // A copy for the two lambdas below, which outlive the local info. With agent_ as context
    // object they run on its thread and are dropped when it is destroyed.
    const QString answeringId = QString::fromStdString(id);
    QObject::connect(
        controller->getAnsweringAgent(), &RobotAnsweringAgent::signalRobotAnsweringChanged, &agent_,
        [this, answeringId](bool answering) { onRobotAnsweringChanged(answeringId, answering); }, Qt::QueuedConnection);
    QObject::connect(
        controller->getAnsweringAgent(), &RobotAnsweringAgent::signalRobotLinkDropped, &agent_,
        [this, answeringId] { onRobotLinkDropped(answeringId); }, Qt::QueuedConnection);
    const auto robot = boost::make_shared<Robot>(id, id, outcome.session);
    // setRobotControllerAndData() and addRobot() may throw, for example when the id is registered
    // already. Nothing has been selected or announced by then, so only the new controller has to
    // be stopped.
    try {
        robot->setRobotControllerAndData(controller, mainWindow_->robotData(), mainWindow_->dataModelHolder());
        addRobot(robot);
    } catch (const std::exception& e) {
        // Already connected to this robot, or no data model: the new connection goes.
        finishInBackground([robot] { robot->detachController(); });
        reportFailure(outcome, e.what());
        return;
    }
    // Selected before anyone is told, because listeners and this class's own handlers look for the
    // selected robot.
    selectSingleRobot(robot);
    const QString qid = QString::fromStdString(id);
    // Otherwise a mark left for this id would make the handlers ignore the new connection's
    // answering and link reports.
    droppedRobotId_.clear();
    // A requested connect opens the robot in the window and answers the waiting requester. A
    // reconnect only restores the connected status and the watch, as nobody waits for a result.
    if (outcome.reconnectRobotId.isEmpty()) {
        mainWindow_->onRobotConnected(robot);
        mainWindow_->addWatchRobot(robot);
        controller->setPollIntervals();
        emit agent_.signalRobotConnectResult(qid, outcome.isByInputIP, QString(), outcome.session,
                                             robot_platforms::ConnectionFailure::unknown);
    } else {
        mainWindow_->showConnectedStatus();
        mainWindow_->addWatchRobot(robot);
        controller->setPollIntervals();
    }
    emit agent_.signalRobotConnected(qid, outcome.reconnectRobotId);
    fire(connectedEvent_, robot);
}

// A failed request is answered with the reason and changes nothing else, so a robot still
// connected stays. A failed reconnect means the robot is lost for good, and the window is told as
// after a disconnect.
void RobotManager::reportFailure(const Outcome& outcome, const QString& errMsg)
{
    if (outcome.reconnectRobotId.isEmpty()) {
        emit agent_.signalRobotConnectResult(QString(), outcome.isByInputIP, errMsg, outcome.session,
                                             outcome.failure);
        return;
    }
    logger().warn("reconnect to robot (%s) failed: %s", outcome.reconnectRobotId.toStdString().c_str(),
                  errMsg.toStdString().c_str());
    emit agent_.signalRobotStateDisconnected(outcome.reconnectRobotId);
    if (mainWindow_ != nullptr)
        mainWindow_->onRobotDisconnected();
    // Last: a listener may say so in a modal box, by then the window shows no robot.
    emit agent_.signalRobotLost(outcome.reconnectRobotId);
}

void RobotManager::onDisconnectCurrentRobot()
{
    QString pendingId;
    if (connecting_) {
        // A robot being reconnected is no longer in the registry, so this id is the only way to
        // name it below. It is read before stopConnectRun() resets or replaces the thread.
        pendingId = connectThread_->reconnectRobotId();
        stopConnectRun();
        // From here on a finish signal still in the queue is taken as stale and dropped.
        connecting_ = false;
    }
    droppedRobotId_.clear();
    if (const boost::shared_ptr<Robot> robot = selectedRobot()) {
        const QString qid = QString::fromStdString(robot->getId());
        // Said while its actions are still open, before the robot goes.
        UnfinishedActions::instance().leftToRobot(robot->getId());
        announceRemoval(robot);
        emit agent_.signalRobotStateDisconnected(qid);
    } else if (!pendingId.isEmpty()) {
        emit agent_.signalRobotStateDisconnected(pendingId);
    } else {
        return;
    }
    if (mainWindow_ != nullptr)
        mainWindow_->onRobotDisconnected();
}

// Cancels the run and waits up to stopWait, blocking the caller. Either way connectThread_ is
// ready for a new run afterwards.
void RobotManager::stopConnectRun()
{
    connectThread_->cancel();
    if (connectThread_->wait(static_cast<unsigned long>(options_.stopWait.count()))) {
        connectThread_->reset();
        return;
    }
    logger().error("the connect thread did not stop within %lld ms; it is left to end on its own.",
                   static_cast<long long>(options_.stopWait.count()));
    // Its outcome no longer counts: the relay stops listening and a fresh thread takes over.
    NrvnConnectThread* left = connectThread_.release();
    QObject::disconnect(left, nullptr, &agent_, nullptr);
    QObject::connect(left, &QThread::finished, left, &QObject::deleteLater);
    connectThread_ = makeConnectThread();
}

// Removes the lost robot and starts a reconnect. Only the selected robot counts; a report for any
// other id is ignored.
void RobotManager::onRobotControllerDisconnected(const QString& robotId)
{
    const boost::shared_ptr<Robot> robot = selectedRobot();
    if (!robot || QString::fromStdString(robot->getId()) != robotId)
        return;
    // A late report of a controller stopped earlier, for a robot connected again since.
    const NrvnConnectThread::ControllerPtr controller = robot->getController();
    if (controller && controller->isConnected())
        return;
    // Taken before the removal, which detaches the controller; the reconnect needs the host,
    // address and port.
    const NrvnRobotTcpConnectSession session = robot->getConnectSession();
    const int limit = maxReconnectTimes();
    // Before the removal: its listeners then know the loss was said, and why.
    UnfinishedActions::instance().robotLost(robot->getId());
    // When onRobotLinkDropped() has already shown attempt 0 for this robot, it is not shown a
    // second time below.
    const bool retryShown = droppedRobotId_ == robotId;
    droppedRobotId_.clear();
    announceRemoval(robot);
    // The single connect thread is taken by another run, so the loss is announced but no reconnect
    // is started.
    if (connecting_)
        return;
    connecting_ = true;
    if (!retryShown) {
        if (mainWindow_ != nullptr)
            mainWindow_->showReconnectingStatus(0);
        emit agent_.signalRobotReconnecting(robotId, 0);
    }
    logger().warn("robot disconnected, retry to reconnect");
    connectThread_->reset();
    connectThread_->setMaxReconnectTimes(limit);
    // This id marks the run as a reconnect, so that its outcome is reported as one and a user
    // disconnect can name the robot.
    connectThread_->setReconnectRobotId(robotId);
    connectThread_->startConnect(false, QString::fromStdString(session.host), session.port,
                                 QString::fromStdString(session.ip));
}

// Reports whether the robot answers its polls, without touching the connection. Once the link is
// dropped these reports are ignored, so that they do not overwrite the reconnecting status.
void RobotManager::onRobotAnsweringChanged(const QString& robotId, bool answering)
{
    // A late word from a connection that ended or was dropped since.
    const boost::shared_ptr<Robot> robot = selectedRobot();
    if (!robot || QString::fromStdString(robot->getId()) != robotId || droppedRobotId_ == robotId) return;
    const NrvnConnectThread::ControllerPtr controller = robot->getController();
    if (!controller || !controller->isConnected()) return;
    logger().warn(answering ? "robot (%s) answers again." : "robot (%s) does not answer its status polls.",
                  robot->getId().c_str());
    if (mainWindow_ != nullptr)
        mainWindow_->showAnsweringStatus(answering);
    emit agent_.signalRobotAnswering(robotId, answering);
}

// Announces the loss early; the removal and the reconnect follow when the controller reports its
// disconnection. Setting droppedRobotId_ first makes a repeated report do nothing and tells that
// later handler what was already shown.
void RobotManager::onRobotLinkDropped(const QString& robotId)
{
    const boost::shared_ptr<Robot> robot = selectedRobot();
    if (!robot || QString::fromStdString(robot->getId()) != robotId || droppedRobotId_ == robotId) return;
    droppedRobotId_ = robotId;
    logger().warn("robot (%s) does not answer: its connection is dropped, retry to reconnect.", robot->getId().c_str());
    // The card and the status bar first: the boxes of what it cuts off come from the event loop after.
    if (mainWindow_ != nullptr)
        mainWindow_->showReconnectingStatus(0);
    emit agent_.signalRobotReconnecting(robotId, 0);
    UnfinishedActions::instance().robotLost(robot->getId());
}

// Takes the service mutex through getRobot(), so it must not be called with that lock held. An
// unknown robot or one without a controller gives false.
bool RobotManager::isLinkDropped(const std::string& robotId)
{
    const boost::shared_ptr<IRobot> robot = getRobot(robotId);
    const auto controller = robot ? robot->getController() : nullptr;
    return controller && controller->getAnsweringAgent()->answering() == RobotAnsweringAgent::Answering::linkDropped;
}

void RobotManager::onConnectThreadTryReconnecting(int reconnCount)
{
    if (mainWindow_ != nullptr)
        mainWindow_->showReconnectingStatus(reconnCount);
    // Not the stale count of a cancelled reconnect while a requested connect runs.
    if (connecting_ && !connectThread_->reconnectRobotId().isEmpty())
        emit agent_.signalRobotReconnecting(connectThread_->reconnectRobotId(), reconnCount);
}

// Removes the robot from the registry first, so that listeners no longer find it there, and stops
// its controller last. The robot object itself stays alive through the lambda until the detaching
// is done.
void RobotManager::announceRemoval(const boost::shared_ptr<Robot>& robot)
{
    removeRobot(robot->getId());
    if (mainWindow_ != nullptr)
        mainWindow_->removeWatchRobot(robot);
    emit agent_.signalRobotDisconnected(QString::fromStdString(robot->getId()));
    fire(disconnectedEvent_, robot);
    finishInBackground([robot] { robot->detachController(); });
}

// Runs work on its own thread and waits at most stopWait for it. As work may outlast this call, it
// must own what it uses, and it must not throw, since an exception leaving the thread ends the
// program.
void RobotManager::finishInBackground(std::function<void()> work)
{
    // Shared with the thread, which may still set it after this method has returned. Unlike a
    // future from std::async, this one does not block when destroyed.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    // A thread of its own rather than Qt's pool: its start orders the hand-off
    // where the thread sanitizer can see it, and a stuck controller holds no pool thread.
    std::thread([work = std::move(work), done] {
        work();
        done->set_value();
    }).detach();
    if (finished.wait_for(options_.stopWait) != std::future_status::ready)
        logger().error("a controller did not stop within %lld ms; it goes on stopping in the background.",
                       static_cast<long long>(options_.stopWait.count()));
}

void RobotManager::fire(RobotEvent& event, const boost::shared_ptr<IRobot>& robot)
{
    // A failing handler must not take the GUI thread's event loop down with it.
    try {
        event.fire(robot);
    } catch (const std::exception& e) {
        logger().error("a robot event handler failed: %s", e.what());
    }
}

// Null also when the selected robot is some other IRobot implementation; the handlers then treat
// it as no selection.
boost::shared_ptr<Robot> RobotManager::selectedRobot()
{
    return boost::dynamic_pointer_cast<Robot>(getSelectedRobot());
}

// Falls back to 5 when there is no config service or the key has no value; a configured "12" gives
// 12. It is read at each loss, so a changed setting applies to the next reconnect.
int RobotManager::maxReconnectTimes()
{
    const auto config = boost::dynamic_pointer_cast<IConfigManager>(context_->findServiceByType(typeid(IConfigManager)));
    if (!config)
        return 5;
    const boost::optional<QString> value = config->getValue("connect.max_reconnect_times");
    // Text that is not a number gives 0: one immediate attempt.
    return value ? value->toInt(nullptr, 10) : 5;
}

} // namespace vemo::kairon::pilot_deck
