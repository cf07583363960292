// The robot list: robots announcing "_kairon._tcp" under "Local" and the
// remembered robots under "Manual Connecting History". One robot at a time is
// connected from here through the robot manager, which the list follows to
// show which one is connected. The main window is disabled from the start of
// an attempt until its result. Everything runs on the GUI thread except the
// access check, which runs on the global thread pool.
#pragma once

#include "context/i_context.h"
#include "host_api/robots/bonjour_record.h"
#include "host_api/robots/i_dns_sd_client.h"
#include "robots/nrvn_bonjour_connection_session.h"
#include "host_api/services/nrvn_robot_tcp_connect_session.h"
#include "robot_platforms/connection_failure.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <memory>

class QAction;

namespace vemo::kairon::pilot_deck {

class BonjourServiceBrowser;
class ConnectedCardReach;
class NrvnDeviceEntryView;
class IRobotConnections;

struct AutoDiscoveryOptions {
    // Empty: the application context.
    boost::shared_ptr<context::IContext> context;
    // Empty: the DNS-SD library.
    std::shared_ptr<IDnsSdClient> dnsSd;
    // How long a connect waits for the disconnection of the robot before it.
    // Then an attempt still under way counts as ended and the connect goes on;
    // a connected robot that was not reported gone makes it give up.
    std::chrono::milliseconds disconnectWait = std::chrono::seconds(5);
};

class NrvnAutoDiscoveryWidget : public QTreeWidget {
    Q_OBJECT
public:
    using AccessResult = QPair<bool, NrvnBonjourConnectionSession>;

    static constexpr int robotItemType = QTreeWidgetItem::UserType;
    // The command port of a robot whose record gives none.
    static constexpr int defaultRobotPort = 1445;

    NrvnAutoDiscoveryWidget(QWidget* mainWindow, QWidget* parent = nullptr, AutoDiscoveryOptions options = {});
    ~NrvnAutoDiscoveryWidget() override;

    // There is no access control: every announced robot is granted. Identity
    // is checked by the robot manager when it reconnects. Any thread.
    static AccessResult checkAccessOfRobot(NrvnBonjourConnectionSession session);

    QTreeWidgetItem* localCategory() const { return topLevelItem(0); }
    QTreeWidgetItem* historyCategory() const { return topLevelItem(1); }
    NrvnDeviceEntryView* entryOf(QTreeWidgetItem* item) const;
    NrvnDeviceEntryView* currentEntry() const;
    // The two menu actions, enabled as the context menu would show them.
    QList<QAction*> menuActions() const;
    // Wide enough for every row's widget at its indentation, so the Robots
    // dock never cuts a name or an address.
    QSize minimumSizeHint() const override;
    // Rows come, go and unfold only through here: the width they need is announced.
    void doItemsLayout() override;

public slots:
    void onSigRobotConnectResult(QString robotId, bool isByInputIP, QString errMsg,
                                 vemo::kairon::pilot_deck::NrvnRobotTcpConnectSession connInfo,
                                 vemo::robot_platforms::ConnectionFailure failure);
    void onSigRobotConnected(QString newRobotId, QString oldRobotId);
    // The connected robot's card says it is being retried.
    void onSigRobotReconnecting(QString robotId, int attempt);
    // Said once, naming the robot, when retrying it failed for good.
    void onSigRobotLost(QString robotId);
    void onSigRobotAnswering(QString robotId, bool answering);
    void onForgetDevice(vemo::kairon::pilot_deck::NrvnDeviceEntryView* entry);
    void onSigRobotAddressChanged_(const QString& ip, int port);
    void openConnectRobotDlg();
    void disconnectCurrentRobot();

private slots:
    void onStateChangeToDisconnected_(QString robotId);
    void resolveRecords_(const vemo::kairon::pilot_deck::BonjourRecord& record);
    void afterCheckAccessOfRobot_();
    void removeRecords_(const vemo::kairon::pilot_deck::BonjourRecord& record);
    void bonjourRecordResolved_(vemo::kairon::pilot_deck::BonjourRecord record, QString host, int port, QString ip);
    void bonjourRecordResolvedError_(vemo::kairon::pilot_deck::BonjourRecord record, DNSServiceErrorType error);
    void onConnectToDevice_(bool connect);
    void onItemChanged_(QTreeWidgetItem* current, QTreeWidgetItem* previous);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    IRobotConnections* findManager() const;
    void loadRememberedRobots();
    NrvnDeviceEntryView* addHistoryRow(const NrvnRobotTcpConnectSession& session, bool connected,
                                       const QString& robotId);
    QTreeWidgetItem* rowOf(const NrvnDeviceEntryView* entry) const;
    void removeRow(QTreeWidgetItem* item);
    void dropPending(const NrvnBonjourConnectionSession& session);
    void connectRow(QTreeWidgetItem* item);
    void setMainWindowEnabled(bool enabled);
    void giveUpWaitingForDisconnect();

    const AutoDiscoveryOptions options_;
    const boost::shared_ptr<context::IContext> context_;
    QPointer<QWidget> mainWindow_;
    BonjourServiceBrowser* browser_ = nullptr;
    QPointer<NrvnDeviceEntryView> currentEntry_;
    QList<NrvnBonjourConnectionSession> pendingSessions_;
    QList<NrvnBonjourConnectionSession> discoveredSessions_;
    QAction* actManualConnect_ = nullptr;
    QAction* actDisconnect_ = nullptr;
    // The row to connect once the robot before it is disconnected.
    QPointer<NrvnDeviceEntryView> connectAfterDisconnect_;
    QTimer disconnectWait_;
    ConnectedCardReach* reach_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
