// What the robot manager tells the main window when robots come and go, and the
// main window's client data model holder that watches a robot's controller. The
// main window implements it and hands itself to the manager; GUI thread only.
#pragma once

#include "host_api/services/i_robot.h"

#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class IMainWindowHooks {
public:
    virtual ~IMainWindowHooks() = default;

    // A robot the user asked for is connected: views, timers and workspace follow it.
    virtual void onRobotConnected(const boost::shared_ptr<IRobot>& robot) = 0;
    // No robot any more: status "Disconnected", timers stopped.
    virtual void onRobotDisconnected() = 0;
    virtual void showConnectedStatus() = 0;
    // 0 right after the loss, then the number of each attempt.
    virtual void showReconnectingStatus(int attempt) = 0;
    // The connected robot stopped answering its status polls (false), or answers again.
    virtual void showAnsweringStatus(bool answering) = 0;

    // The data model holder: its model, handed to each robot as its data ...
    virtual IRobotData* robotData() = 0;
    virtual NrvnRobotClientDataModelHolder* dataModelHolder() = 0;
    // ... and the watch of the robot controller's data signals.
    virtual void addWatchRobot(const boost::shared_ptr<IRobot>& robot) = 0;
    virtual void removeWatchRobot(const boost::shared_ptr<IRobot>& robot) = 0;
};

} // namespace vemo::kairon::pilot_deck
