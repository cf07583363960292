/*
 * Passes each slot call straight on to the RobotManager handler of the same name, on the thread
 * the slot runs in. It keeps no state and makes no checks, so whether a call is stale or untimely
 * is decided in the manager. The manager must outlive this object, which holds only a reference to
 * it.
 */
#include "robots/nrvn_robot_manager_signal_agent.h"

#include "robots/robot_manager.h"

namespace vemo::kairon::pilot_deck {

NrvnRobotManagerSignalAgent::NrvnRobotManagerSignalAgent(RobotManager& manager) : manager_(manager)
{
    // Under the name the signal carries, so that queued listeners can copy it.
    qRegisterMetaType<NrvnRobotTcpConnectSession>("NrvnRobotTcpConnectSession");
    // Registered under its fully qualified name, which is how signalRobotConnectResult spells the
    // type.
    qRegisterMetaType<vemo::robot_platforms::ConnectionFailure>();
}

void NrvnRobotManagerSignalAgent::onReqConnectToRobotByDiscovery(QString host, int port, QString ip)
{
    manager_.onConnectToRobotByDiscovery(host, port, ip);
}

void NrvnRobotManagerSignalAgent::onReqConnectToRobotByInputIP(int port, QString ip)
{
    manager_.onConnectToRobotByInputIP(port, ip);
}

void NrvnRobotManagerSignalAgent::onReqDisconnectCurrentRobot()
{
    manager_.onDisconnectCurrentRobot();
}

void NrvnRobotManagerSignalAgent::onConnectThreadTryReconnecting(int reconnCount)
{
    manager_.onConnectThreadTryReconnecting(reconnCount);
}

void NrvnRobotManagerSignalAgent::onConnectThreadFinished()
{
    manager_.onConnectThreadFinished();
}

void NrvnRobotManagerSignalAgent::onRobotControllerDisconnected(QString robotId)
{
    manager_.onRobotControllerDisconnected(robotId);
}

} // namespace vemo::kairon::pilot_deck
