// The robot manager's Qt relay on the GUI thread. Widgets listen to its four
// signals; requests from any thread, the connect thread's signals and the
// controllers' disconnections reach the manager through its slots, each queued,
// so the manager's handlers all run on the GUI thread in arrival order.
#pragma once

#include "host_api/services/nrvn_robot_tcp_connect_session.h"
#include "robot_platforms/connection_failure.h"

#include <QMetaType>
#include <QObject>
#include <QString>

Q_DECLARE_METATYPE(vemo::robot_platforms::ConnectionFailure)

namespace vemo::kairon::pilot_deck {

class RobotManager;

class NrvnRobotManagerSignalAgent : public QObject {
    Q_OBJECT
public:
    explicit NrvnRobotManagerSignalAgent(RobotManager& manager);

signals:
    // A requested connect ended: the new robot's id and no errMsg, or no id
    // and the reason ("busy" while another connect runs), with what went wrong
    // with the connection for the operator's sentence.
    void signalRobotConnectResult(QString robotId, bool isByInputIP, QString errMsg,
                                  NrvnRobotTcpConnectSession connInfo,
                                  vemo::robot_platforms::ConnectionFailure failure);
    // The workstation is without that robot: after a user disconnect, or when
    // reconnecting to it failed for good.
    void signalRobotStateDisconnected(QString robotId);
    // oldRobotId: the robot that was being reconnected; empty for a requested connect.
    void signalRobotConnected(QString newRobotId, QString oldRobotId);
    // Removed from the registry by a disconnect or a lost connection.
    void signalRobotDisconnected(QString robotId);
    // A lost robot is being retried: 0 right after the loss, then each attempt.
    void signalRobotReconnecting(QString robotId, int attempt);
    // Reconnecting to a lost robot failed for good; follows signalRobotStateDisconnected.
    void signalRobotLost(QString robotId);
    // The connected robot stopped answering its status polls (false), or answers again.
    void signalRobotAnswering(QString robotId, bool answering);

public slots:
    void onReqConnectToRobotByDiscovery(QString host, int port, QString ip);
    void onReqConnectToRobotByInputIP(int port, QString ip);
    void onReqDisconnectCurrentRobot();
    void onConnectThreadTryReconnecting(int reconnCount);
    void onConnectThreadFinished();
    void onRobotControllerDisconnected(QString robotId);

private:
    RobotManager& manager_;
};

} // namespace vemo::kairon::pilot_deck
