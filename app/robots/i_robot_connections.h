// What the connect and discovery windows ask of the robot manager beyond the
// registry plug-ins see: connect requests and the signals that answer them.
// Requests from any thread; the agent's signals arrive on the GUI thread.
#pragma once

#include "context/i_context.h"

#include <QString>

namespace vemo::kairon::pilot_deck {

class NrvnRobotManagerSignalAgent;

class IRobotConnections {
public:
    virtual ~IRobotConnections();

    // Carried out later on the GUI thread, in the order asked.
    virtual void connectToRobotByDiscovery(const QString& host, int port, const QString& ip) = 0;
    virtual void connectToRobotByInputIP(int port, const QString& ip) = 0;
    virtual void disconnectCurrentRobot() = 0;

    virtual NrvnRobotManagerSignalAgent* getSignalAgent() = 0;
};

// The connections of the context's robot manager; null without one.
IRobotConnections* findRobotConnections(context::IContext& context);

} // namespace vemo::kairon::pilot_deck
