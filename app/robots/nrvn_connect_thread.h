// The robot manager's one connect thread. A run either makes one connect
// attempt (a user request) or, after a lost connection, up to a limit of
// attempts, each announced by signalTryReconnecting and preceded by a pause. An
// attempt asks a new controller to connect to ip, then once to host when that
// differs. The manager sets the request and reads the outcome on the GUI thread,
// only while no run is going; cancel may come at any time and ends a pause or
// the wait for a controller at once.
#pragma once

#include "robot_platforms/connection_failure.h"
#include "robots/robot_manager_options.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace vemo::kairon::pilot_deck {

class NrvnConnectThread : public QThread {
    Q_OBJECT
public:
    using ControllerPtr = std::shared_ptr<robot_platforms::kairon::ctrl::Controller>;

    NrvnConnectThread(ControllerFactory createController, std::chrono::milliseconds reconnectPause);
    // Cancels a run and waits for it.
    ~NrvnConnectThread() override;

    // Back to no request and no outcome.
    void reset();
    void setMaxReconnectTimes(int times);
    // A reconnect accepts only the robot with this id.
    void setReconnectRobotId(const QString& robotId);
    void startConnect(bool isByInputIP, const QString& host, int port, const QString& ip);
    void cancel();

    bool isByInputIP() const { return isByInputIP_; }
    const QString& host() const { return host_; }
    int port() const { return port_; }
    const QString& ip() const { return ip_; }
    const QString& reconnectRobotId() const { return reconnectRobotId_; }
    // After a run: the connected controller, or null with the reason in errMsg.
    const ControllerPtr& controller() const;
    const QString& errMsg() const;
    // After a failed run: what went wrong with the connection, unknown when the
    // run was cancelled or reached another robot.
    robot_platforms::ConnectionFailure failure() const;

signals:
    // Connect thread; 1 for the first attempt.
    void signalTryReconnecting(int reconnCount);

protected:
    void run() override;

private:
    struct Attempt {
        int code = 1;
        std::string message;
        robot_platforms::ConnectionFailure failure = robot_platforms::ConnectionFailure::unknown;
    };

    void runAttempts_();
    bool doTryConnect_();
    Attempt attempt_(const std::string& address);
    // False when cancelled during the pause.
    bool pause_();
    // A reconnect that reached another robot drops it.
    bool reachedTheLostRobot_();
    void setFailure_(const std::string& message,
                     robot_platforms::ConnectionFailure failure = robot_platforms::ConnectionFailure::unknown);

    const ControllerFactory createController_;
    const std::chrono::milliseconds reconnectPause_;

    ControllerPtr controller_;
    // Taken by the run as it ends and by the GUI thread before it reads the
    // outcome: the hand-off does not rest on Qt's own wait alone, which the
    // thread sanitizer cannot see.
    mutable std::mutex outcomeMutex_;
    std::atomic<bool> canceled_{false};
    std::mutex cancelMutex_;
    std::condition_variable cancelled_;
    int maxReconnectTimes_ = 0;
    QString reconnectRobotId_;
    bool isByInputIP_ = false;
    QString host_;
    int port_ = 0;
    QString ip_;
    QString errMsg_;
    robot_platforms::ConnectionFailure failure_ = robot_platforms::ConnectionFailure::unknown;
};

} // namespace vemo::kairon::pilot_deck
