// The robot registry service: the connected robots by id with one selected,
// and the connection life cycle. Requests to connect and disconnect come from
// any thread and are queued to the GUI thread through the relay; one connect
// thread makes the attempts; a robot whose connection is lost is removed and
// reconnected up to "connect.max_reconnect_times" times; one that stopped
// answering and whose link the program drops is shown retried at that
// moment. Widgets hear of it through the relay's signals, services through
// the two robot events.
//
// Threads: created, started, stopped and destroyed on the GUI thread, where all
// handlers run; registry operations and lookups from any thread under the
// service lock. No wait on the GUI thread outlasts stopWait.
#pragma once

#include "context/base_service.h"
#include "robots/i_main_window_hooks.h"
#include "robots/i_robot_connections.h"
#include "host_api/robots/i_robot_manager.h"
#include "robots/nrvn_robot_manager_signal_agent.h"
#include "robots/robot_manager_options.h"

#include <QString>

#include <boost/enable_shared_from_this.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/unordered_map.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class NrvnConnectThread;
class Robot;

class RobotManager : public boost::enable_shared_from_this<RobotManager>,
                     public context::BaseService<RobotManager>,
                     public IRobotManager,
                     public IRobotConnections {
public:
    static boost::shared_ptr<RobotManager> create(RobotManagerOptions options = {});
    explicit RobotManager(RobotManagerOptions options);
    // Cancels a connect run and waits for it.
    ~RobotManager() override;

    boost::shared_ptr<IRobot> getRobot(const std::string& id) override;
    std::vector<boost::shared_ptr<IRobot>> getRobots() override;
    boost::shared_ptr<IRobot> getSelectedRobot() override;
    RobotEvent& robotConnectedEvent() override { return connectedEvent_; }
    RobotEvent& robotDisconnectedEvent() override { return disconnectedEvent_; }

    // Misuse (null, empty or duplicate id) is logged and thrown as
    // std::runtime_error, leaving the registry unchanged.
    void addRobot(const boost::shared_ptr<IRobot>& robot);
    void removeRobot(const std::string& id);
    void removeRobot(const boost::shared_ptr<IRobot>& robot);
    void removeAllRobots();
    // An id that is not registered keeps the selection.
    void selectSingleRobot(const std::string& id);
    void selectSingleRobot(const boost::shared_ptr<IRobot>& robot);
    void clearSelection();

    // Requests from any thread, carried out later on the GUI thread in this order.
    void connectToRobotByDiscovery(const QString& host, int port, const QString& ip) override;
    void connectToRobotByInputIP(int port, const QString& ip) override;
    void disconnectCurrentRobot() override;

    // The robot's serial number over plain HTTP; empty on any failure. Blocks
    // the caller for up to about 30 s: not on the GUI thread.
    static boost::optional<std::string> readDeviceSerial(const std::string& ip);

    NrvnRobotManagerSignalAgent* getSignalAgent() override { return &agent_; }
    // GUI thread. Null: no main window; then connects register no robot.
    void setMainWindow(IMainWindowHooks* mainWindow) { mainWindow_ = mainWindow; }

    // Handlers of the relay's slots, GUI thread.
    void onConnectToRobotByDiscovery(const QString& host, int port, const QString& ip);
    void onConnectToRobotByInputIP(int port, const QString& ip);
    void onDisconnectCurrentRobot();
    void onConnectThreadTryReconnecting(int reconnCount);
    void onConnectThreadFinished();
    void onRobotControllerDisconnected(const QString& robotId);
    // From the controller of robotId, queued.
    void onRobotAnsweringChanged(const QString& robotId, bool answering);
    // From the controller of robotId, queued ahead of its stop: the robot did
    // not answer and the program is dropping its link. Shown as retried at once.
    void onRobotLinkDropped(const QString& robotId);
    // Whether the program dropped the link of this registered robot because it did not answer. Any thread.
    bool isLinkDropped(const std::string& robotId);

protected:
    bool onStart() override { return true; }
    bool onStop() override;

private:
    struct Outcome;

    std::unique_ptr<NrvnConnectThread> makeConnectThread();
    void startConnect(bool isByInputIP, const QString& host, int port, const QString& ip);
    // Cancels the run; one that does not end within stopWait is left to end on its own.
    void stopConnectRun();
    void registerConnected(const Outcome& outcome);
    void reportFailure(const Outcome& outcome, const QString& errMsg);
    // Removes, unwatches and announces the robot, then detaches its controller.
    void announceRemoval(const boost::shared_ptr<Robot>& robot);
    // Stopping a controller joins its threads: on a pool thread, waited for up
    // to stopWait, the rest goes on in the background.
    void finishInBackground(std::function<void()> work);
    void fire(RobotEvent& event, const boost::shared_ptr<IRobot>& robot);
    boost::shared_ptr<Robot> selectedRobot();
    int maxReconnectTimes();
    void removeLocked(const std::string& id);
    // Logs the misuse and throws it.
    [[noreturn]] void refuse(const std::string& message);

    const RobotManagerOptions options_;
    const boost::shared_ptr<context::IContext> context_;

    NrvnRobotManagerSignalAgent agent_;
    // Under the service lock.
    boost::unordered_map<std::string, boost::shared_ptr<IRobot>> robots_;
    std::string selectedRobotId_;
    RobotEvent connectedEvent_;
    RobotEvent disconnectedEvent_;
    IMainWindowHooks* mainWindow_ = nullptr;
    // From a started run until its outcome was handled or it was cancelled.
    bool connecting_ = false;
    // The robot whose dropped link is shown as retried until its controller's stop is reported.
    QString droppedRobotId_;
    std::unique_ptr<NrvnConnectThread> connectThread_;
};

} // namespace vemo::kairon::pilot_deck
