/*
 * Shows robots as rows under two top-level items, discovered ones and manually entered addresses,
 * and sends connect and disconnect requests from their cards. A discovery record goes to a
 * resolver, waits in pendingSessions_ while a pool thread handles it, and then becomes a row and a
 * member of discoveredSessions_. A robot row keeps its session in Qt::UserRole, and the session's
 * type tells the two kinds apart. currentEntry_ is the card of the connected or connecting robot,
 * which the manager's signals update or clear. To switch robots, the old connection must be
 * reported gone, or the wait for that must run out, before connectRow runs.
 */
#include "robots/nrvn_auto_discovery_widget.h"

#include "robots/connect_failure_text.h"
#include "robots/connected_card_reach.h"

#include "context/application_context.h"
#include "host_api/robots/bonjour_service_browser.h"
#include "host_api/robots/bonjour_service_resolver.h"
#include "robots/nrvn_connect_dialog.h"
#include "robots/nrvn_device_entry_view.h"
#include "robots/i_robot_connections.h"
#include "robots/nrvn_robot_manager_signal_agent.h"
#include "services/i_robot_info_manager.h"
#include "host_api/widgets/prompt_runner.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

using AccessWatcher = QFutureWatcher<NrvnAutoDiscoveryWidget::AccessResult>;

const char* const serviceType = "_kairon._tcp";

// The title of one of the two top-level rows.
class NrvnRobotCategory : public QWidget {
public:
    explicit NrvnRobotCategory(const QString& title)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(title, this);
        label->setStyleSheet("QLabel { font-size: 10pt; padding-top: 5px; padding-bottom: 5px; }");
        layout->addWidget(label);
    }
};

// Tells which kind of session a row carries. The two category rows hold no data and match neither
// kind.
template <typename T>
bool holds(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).userType() == qMetaTypeId<T>();
}

// Ask holds<T> first: for a row of the other kind QVariant gives a default-constructed session,
// not an error.
template <typename T>
T sessionOf(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).value<T>();
}

QString addressText(const NrvnRobotTcpConnectSession& session)
{
    return QString::fromStdString(session.ip) + ":" + QString::number(session.port);
}

} // namespace

NrvnAutoDiscoveryWidget::NrvnAutoDiscoveryWidget(QWidget* mainWindow, QWidget* parent, AutoDiscoveryOptions options)
    : QTreeWidget(parent),
      options_(std::move(options)),
      context_(options_.context ? options_.context : context::getApplicationContext()),
      mainWindow_(mainWindow)
{
    // A queued signal can carry these types only once they are registered with Qt's meta-type
    // system.
    qRegisterMetaType<NrvnBonjourConnectionSession>("NrvnBonjourConnectionSession");
    qRegisterMetaType<NrvnRobotTcpConnectSession>("NrvnRobotTcpConnectSession");

    browser_ = new BonjourServiceBrowser(this, options_.dnsSd);
    // Both rows must exist before their title widgets are set and before robot rows are added
    // beneath them.
    addTopLevelItem(new QTreeWidgetItem);
    addTopLevelItem(new QTreeWidgetItem);
    actManualConnect_ = new QAction(tr("Manual Connect Robot"), this);
    actDisconnect_ = new QAction(tr("Disconnect Current Robot"), this);
    connect(actManualConnect_, &QAction::triggered, this, &NrvnAutoDiscoveryWidget::openConnectRobotDlg);
    connect(actDisconnect_, &QAction::triggered, this, &NrvnAutoDiscoveryWidget::disconnectCurrentRobot);
    connect(browser_, &BonjourServiceBrowser::bonjourRecordsAdded, this, &NrvnAutoDiscoveryWidget::resolveRecords_);
    connect(browser_, &BonjourServiceBrowser::bonjourRecordsRemoved, this, &NrvnAutoDiscoveryWidget::removeRecords_);
    connect(this, &QTreeWidget::currentItemChanged, this, &NrvnAutoDiscoveryWidget::onItemChanged_);
    disconnectWait_.setSingleShot(true);
    connect(&disconnectWait_, &QTimer::timeout, this, &NrvnAutoDiscoveryWidget::giveUpWaitingForDisconnect);

    // Without a robot manager the list still fills; a connect request then ends early in
    // onConnectToDevice_.
    if (IRobotConnections* manager = findManager()) {
        NrvnRobotManagerSignalAgent* agent = manager->getSignalAgent();
        connect(agent, &NrvnRobotManagerSignalAgent::signalRobotConnectResult, this,
                &NrvnAutoDiscoveryWidget::onSigRobotConnectResult);
        connect(agent, &NrvnRobotManagerSignalAgent::signalRobotStateDisconnected, this,
                &NrvnAutoDiscoveryWidget::onStateChangeToDisconnected_);
        connect(agent, &NrvnRobotManagerSignalAgent::signalRobotConnected, this,
                &NrvnAutoDiscoveryWidget::onSigRobotConnected);
        connect(agent, &NrvnRobotManagerSignalAgent::signalRobotReconnecting, this,
                &NrvnAutoDiscoveryWidget::onSigRobotReconnecting);
        connect(agent, &NrvnRobotManagerSignalAgent::signalRobotLost, this, &NrvnAutoDiscoveryWidget::onSigRobotLost);
        connect(agent, &NrvnRobotManagerSignalAgent::signalRobotAnswering, this,
                &NrvnAutoDiscoveryWidget::onSigRobotAnswering);
    }

    header()->hide();
    setObjectName("NrvnAutoDiscoveryWidget");
    setStyleSheet(
        "QWidget#NrvnAutoDiscoveryWidget { border: 1px solid rgb(69, 69, 69); margin: 1px; padding: 3px; "
        "}QTreeWidget::item { border: none; background-color: rgb(45, 45, 45); margin: 1px; "
        "}QTreeWidget::item:hover { border: 1px solid rgb(69, 69, 69); background-color: rgb(45, 45, 45); "
        "}QTreeWidget::item:selected { border: 1px solid lightblue; background-color: rgb(45, 45, 45); "
        "}QTreeWidget::branch { image: none; }QTreeWidget::branch:has-children:!has-siblings:closed, "
        "QTreeWidget::branch:has-children:has-siblings:closed { border-image: none; image: "
        "url(:/helpful/res/TriangleRight.png); }QTreeWidget::branch:open { border-image: none; image: "
        "url(:/helpful/res/TriangleBottom.png) }");
    setItemWidget(localCategory(), 0, new NrvnRobotCategory(tr("Local")));
    setItemWidget(historyCategory(), 0, new NrvnRobotCategory(tr("Manual Connecting History")));

    // The row is looked up at each call because currentEntry_ changes; with no current robot rowOf
    // gives null and nothing is scrolled.
    reach_ = new ConnectedCardReach(*this, [this] { return rowOf(currentEntry_); });
    // Browsing starts once the slots are connected and the category rows are in place, so even an
    // early record finds both.
    browser_->browse(serviceType);
    loadRememberedRobots();
}

NrvnAutoDiscoveryWidget::~NrvnAutoDiscoveryWidget()
{
    // The browser and resolvers go with the children; their signals must not reach a half-destroyed list.
    disconnect(browser_, nullptr, this, nullptr);
    for (const auto& session : pendingSessions_)
        if (session.resolver != nullptr)
            disconnect(session.resolver, nullptr, this, nullptr);
}

IRobotConnections* NrvnAutoDiscoveryWidget::findManager() const
{
    return findRobotConnections(*context_);
}

// Null for a null item, a category row or a row without a card, so callers can pass what they have
// and test only the result.
NrvnDeviceEntryView* NrvnAutoDiscoveryWidget::entryOf(QTreeWidgetItem* item) const
{
    return item ? qobject_cast<NrvnDeviceEntryView*>(itemWidget(item, 0)) : nullptr;
}

NrvnDeviceEntryView* NrvnAutoDiscoveryWidget::currentEntry() const
{
    return currentEntry_;
}

// Walks the whole tree comparing widget pointers. The null test matters: without it, a null entry
// would match the first row that has no widget.
QTreeWidgetItem* NrvnAutoDiscoveryWidget::rowOf(const NrvnDeviceEntryView* entry) const
{
    for (QTreeWidgetItemIterator it(const_cast<NrvnAutoDiscoveryWidget*>(this)); *it; ++it)
        if (entry != nullptr && itemWidget(*it, 0) == entry)
            return *it;
    return nullptr;
}

// Qt destroys the card with deleteLater, so a row can be removed while a signal of its own card is
// still being handled, as in onForgetDevice. Until then pointers to the card do not become null by
// themselves.
void NrvnAutoDiscoveryWidget::removeRow(QTreeWidgetItem* item)
{
    removeItemWidget(item, 0);
    delete item;
}

void NrvnAutoDiscoveryWidget::loadRememberedRobots()
{
    const auto info =
        boost::dynamic_pointer_cast<IRobotInfoManager>(context_->findServiceByType(typeid(IRobotInfoManager)));
    // Remembered robots are optional: without the service the history starts empty.
    if (!info)
        return;
    std::vector<NrvnRobotTcpConnectSession> sessions;
    info->listRobots(sessions);
    for (const auto& session : sessions)
        addHistoryRow(session, false, QString());
    doItemsLayout();
}

// Builds the row and its card and returns the card; choosing it, laying out the list and setting
// currentEntry_ are left to the caller. Only cards made here have their forget and address signals
// connected, so discovered robots offer neither to this list.
NrvnDeviceEntryView* NrvnAutoDiscoveryWidget::addHistoryRow(const NrvnRobotTcpConnectSession& session,
                                                             bool connected, const QString& robotId)
{
    auto* item = new QTreeWidgetItem(historyCategory(), robotItemType);
    item->setData(0, Qt::UserRole, QVariant::fromValue(session));
    auto* entry = new NrvnDeviceEntryView(QString::fromStdString(session.host),
                                          NrvnDeviceEntryView::connectTypeAddress, connected, robotId, this,
                                          context_);
    entry->setInfo(tr("Method"), tr("tcp/ip"));
    entry->setAddress(addressText(session));
    entry->updateBriefInfo();
    setItemWidget(item, 0, entry);
    connect(entry, &NrvnDeviceEntryView::forgetDevice, this, &NrvnAutoDiscoveryWidget::onForgetDevice);
    connect(entry, &NrvnDeviceEntryView::connectToDevice, this, &NrvnAutoDiscoveryWidget::onConnectToDevice_);
    connect(entry, &NrvnDeviceEntryView::addressChanged, this, &NrvnAutoDiscoveryWidget::onSigRobotAddressChanged_);
    return entry;
}

void NrvnAutoDiscoveryWidget::resolveRecords_(const BonjourRecord& record)
{
    // A record being resolved is not resolved twice. One whose robot is already listed does pass,
    // and bonjourRecordResolved_ sorts it out.
    for (const auto& session : pendingSessions_)
        if (session.is(record))
            return;
    auto* resolver = new BonjourServiceResolver(this, false, options_.dnsSd);
    // Before resolve: the resolver may report an error from inside it.
    pendingSessions_.append(NrvnBonjourConnectionSession(record, resolver));
    connect(resolver, &BonjourServiceResolver::bonjourRecordResolved, this,
            &NrvnAutoDiscoveryWidget::bonjourRecordResolved_);
    connect(resolver, &BonjourServiceResolver::error, this, &NrvnAutoDiscoveryWidget::bonjourRecordResolvedError_);
    resolver->resolve(record);
}

void NrvnAutoDiscoveryWidget::dropPending(const NrvnBonjourConnectionSession& session)
{
    // The argument is only a key: callers pass sessions whose resolver is null, so the resolver to
    // end is taken from the stored one.
    const int index = pendingSessions_.indexOf(session);
    if (index < 0)
        return;
    if (BonjourServiceResolver* resolver = pendingSessions_[index].resolver) {
        // Disconnecting first stops further signals until the deletion happens. It is deferred
        // because this can run inside one of the resolver's own signals.
        disconnect(resolver, nullptr, this, nullptr);
        resolver->deleteLater();
    }
    pendingSessions_.removeAt(index);
}

// A reply meets one of three states: the robot is listed, so its card is marked as seen again; it
// is pending, so the check starts; or it is neither, because the resolution was dropped, and the
// reply is ignored.
void NrvnAutoDiscoveryWidget::bonjourRecordResolved_(BonjourRecord record, QString host, int port, QString ip)
{
    NrvnBonjourConnectionSession session(record, nullptr);
    session.host = host;
    session.ip = ip;
    // The announced port; the robots' usual one when the record gives none.
    session.port = port > 0 ? port : defaultRobotPort;
    if (discoveredSessions_.contains(session)) {
        // The record of a listed robot came back (the connected one's row stays while it is gone).
        for (QTreeWidgetItemIterator it(this); *it; ++it)
            if (holds<NrvnBonjourConnectionSession>(*it) && sessionOf<NrvnBonjourConnectionSession>(*it) == session)
                if (NrvnDeviceEntryView* entry = entryOf(*it))
                    entry->setDiscovered(true);
        dropPending(session);
        return;
    }
    const int index = pendingSessions_.indexOf(session);
    if (index < 0)
        return;
    // A later reply of the same resolution is answered by the check under way.
    BonjourServiceResolver* resolver = pendingSessions_[index].resolver;
    // The error signal stays connected: an error during the check drops the pending session, and
    // afterCheckAccessOfRobot_ then finds nothing to list.
    if (resolver != nullptr)
        disconnect(resolver, &BonjourServiceResolver::bonjourRecordResolved, this,
                   &NrvnAutoDiscoveryWidget::bonjourRecordResolved_);
    // A child, so that a check still running when the list goes leaves nothing behind.
    auto* watcher = new AccessWatcher(this);
    connect(watcher, &AccessWatcher::finished, this, &NrvnAutoDiscoveryWidget::afterCheckAccessOfRobot_);
    // The pool thread works on its own copy of the session and touches no widget; the result comes
    // back through the watcher's finished signal.
    watcher->setFuture(QtConcurrent::run(&NrvnAutoDiscoveryWidget::checkAccessOfRobot, session));
}

void NrvnAutoDiscoveryWidget::bonjourRecordResolvedError_(BonjourRecord record, DNSServiceErrorType)
{
    dropPending(NrvnBonjourConnectionSession(record, nullptr));
}

NrvnAutoDiscoveryWidget::AccessResult NrvnAutoDiscoveryWidget::checkAccessOfRobot(NrvnBonjourConnectionSession session)
{
    return {true, session};
}

void NrvnAutoDiscoveryWidget::afterCheckAccessOfRobot_()
{
    auto* watcher = dynamic_cast<AccessWatcher*>(sender());
    if (watcher == nullptr)
        return;
    const AccessResult result = watcher->result();
    // Deferred, because the watcher is the sender of the signal being handled. The result was
    // copied out before.
    watcher->deleteLater();
    const NrvnBonjourConnectionSession& checked = result.second;
    const int index = pendingSessions_.indexOf(checked);
    // The resolution was dropped while the check ran, so no row is due.
    if (index < 0)
        return;
    if (!result.first || discoveredSessions_.contains(checked)) {
        dropPending(checked);
        return;
    }
    // Starts from the pending session and takes over the address found by resolving. The resolver
    // is cleared because dropPending deletes it below, and the copies in the row and in
    // discoveredSessions_ would otherwise keep a dangling pointer.
    NrvnBonjourConnectionSession listed = pendingSessions_[index];
    listed.host = checked.host;
    listed.ip = checked.ip;
    listed.port = checked.port;
    listed.resolver = nullptr;
    auto* item = new QTreeWidgetItem(localCategory(), robotItemType);
    item->setData(0, Qt::UserRole, QVariant::fromValue(listed));
    auto* entry = new NrvnDeviceEntryView(listed.serviceName, NrvnDeviceEntryView::connectTypeDiscovered, false,
                                          QString(), this, context_);
    entry->setInfo(tr("Method"), tr("auto discovery"));
    entry->updateBriefInfo();
    setItemWidget(item, 0, entry);
    connect(entry, &NrvnDeviceEntryView::connectToDevice, this, &NrvnAutoDiscoveryWidget::onConnectToDevice_);
    doItemsLayout();
    dropPending(checked);
    discoveredSessions_.append(listed);
}

void NrvnAutoDiscoveryWidget::removeRecords_(const BonjourRecord& record)
{
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        QTreeWidgetItem* item = *it;
        // The type test comes first, so category and history rows are passed over and sessionOf
        // reads only a matching type.
        if (!holds<NrvnBonjourConnectionSession>(item) || !sessionOf<NrvnBonjourConnectionSession>(item).is(record))
            continue;
        NrvnDeviceEntryView* entry = entryOf(item);
        // The current robot's row outlives its record, so that the card can still be used to
        // disconnect. It is marked as gone, and onStateChangeToDisconnected_ removes it when the
        // connection ends.
        if (entry != nullptr && entry == currentEntry_) {
            entry->setDiscovered(false);
            return;
        }
        // The session is read from the item, so this must come before removeRow deletes it. Left
        // in the list, it would make a returning robot look listed and give it no row.
        discoveredSessions_.removeAll(sessionOf<NrvnBonjourConnectionSession>(item));
        removeRow(item);
        return;
    }
}

void NrvnAutoDiscoveryWidget::setMainWindowEnabled(bool enabled)
{
    if (mainWindow_)
        mainWindow_->setEnabled(enabled);
}

// Answers a card's connect or disconnect request. A connect goes straight to connectRow when no
// robot is current; otherwise the old robot is disconnected first and the chosen card waits in
// connectAfterDisconnect_.
void NrvnAutoDiscoveryWidget::onConnectToDevice_(bool connect)
{
    IRobotConnections* manager = findManager();
    auto* entry = qobject_cast<NrvnDeviceEntryView*>(sender());
    // If the sender is not a card, the selected row is meant.
    QTreeWidgetItem* item = entry != nullptr ? rowOf(entry) : currentItem();
    if (manager == nullptr || item == nullptr) {
        // Nobody would answer: the entry shows its state again and the window stays enabled.
        if (NrvnDeviceEntryView* pressed = entryOf(item))
            pressed->setConnected(pressed->isConnected());
        return;
    }
    if (!connect) {
        manager->disconnectCurrentRobot();
        return;
    }
    // From here the operator is locked out until the attempt ends, so each way out has to enable
    // the window again: the connect result, the end of the wait, a disconnect report with no robot
    // to go on to, or connectRow when it cannot start.
    setMainWindowEnabled(false);
    if (currentEntry_) {
        // One request; the connection goes on when the disconnection is reported.
        connectAfterDisconnect_ = entryOf(item);
        manager->disconnectCurrentRobot();
        // The manager carries requests out later on the GUI thread, so the timer already runs when
        // the report comes. A running timer is how onStateChangeToDisconnected_ tells a switch
        // from a plain disconnect.
        disconnectWait_.start(static_cast<int>(options_.disconnectWait.count()));
        return;
    }
    connectRow(item);
}

// Expects no other robot to be current, since it overwrites currentEntry_.
void NrvnAutoDiscoveryWidget::connectRow(QTreeWidgetItem* item)
{
    IRobotConnections* manager = findManager();
    NrvnDeviceEntryView* entry = entryOf(item);
    if (manager == nullptr || entry == nullptr) {
        setMainWindowEnabled(true);
        return;
    }
    // Set before the request, because the result handler finds the card to update through it.
    currentEntry_ = entry;
    if (holds<NrvnRobotTcpConnectSession>(item)) {
        const auto session = sessionOf<NrvnRobotTcpConnectSession>(item);
        const QString ip = QString::fromStdString(session.ip);
        // A remembered address has no separate host name to offer here, so the IP stands in for
        // both.
        manager->connectToRobotByDiscovery(ip, session.port, ip);
    } else {
        const auto session = sessionOf<NrvnBonjourConnectionSession>(item);
        manager->connectToRobotByDiscovery(session.host, session.port, session.ip);
    }
}

// Runs when no disconnect report came in time. If the old robot was never fully connected, its
// attempt counts as over and the chosen robot is connected. If it still shows as connected, the
// switch is given up: currentEntry_ stays, the chosen card shows its own state again and the
// window is enabled.
void NrvnAutoDiscoveryWidget::giveUpWaitingForDisconnect()
{
    QTreeWidgetItem* next = rowOf(connectAfterDisconnect_);
    connectAfterDisconnect_ = nullptr;
    // An attempt that was still under way ends without a report when it is cancelled.
    if (currentEntry_ && !currentEntry_->isConnected()) {
        currentEntry_->setConnected(false);
        currentEntry_ = nullptr;
    }
    if (next != nullptr && !currentEntry_) {
        connectRow(next);
        return;
    }
    if (NrvnDeviceEntryView* entry = entryOf(next))
        entry->setConnected(entry->isConnected());
    setMainWindowEnabled(true);
}

// An empty errMsg means success. Results of requests from this list go to currentEntry_; those for
// a typed-in IP have no card yet, so a history row is found or added.
void NrvnAutoDiscoveryWidget::onSigRobotConnectResult(QString robotId, bool isByInputIP, QString errMsg,
                                                      NrvnRobotTcpConnectSession connInfo,
                                                      robot_platforms::ConnectionFailure failure)
{
    const bool success = errMsg.isEmpty();
    if (!isByInputIP) {
        if (success) {
            if (currentEntry_) {
                currentEntry_->setConnected(true);
                currentEntry_->setRobotId(robotId);
                reach_->revealChosen();
            }
        } else {
            QString name = QString::fromStdString(connInfo.host);
            if (currentEntry_) {
                name = currentEntry_->shownName();
                currentEntry_->setConnected(false);
                currentEntry_ = nullptr;
            }
            const QString where = connectAddressText(connInfo.ip, connInfo.port);
            // A card named by its bare address shows it once; other names read "name (ip:port)".
            // Passing both values in one arg call keeps a "%2" inside a robot's name from being
            // replaced.
            const QString named = name == where ? where : QStringLiteral("%1 (%2)").arg(name, where);
            // The name comes from the network: the runner shows it as plain text.
            showCriticalMessage(this, tr("Connection Failed"), connectFailureText(named, failure),
                                where + ": " + errMsg);
        }
        setMainWindowEnabled(true);
        return;
    }
    // A failed manual attempt never had a card here, so there is no state to put back.
    if (!success)
        return;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        if (!holds<NrvnRobotTcpConnectSession>(*it))
            continue;
        const auto session = sessionOf<NrvnRobotTcpConnectSession>(*it);
        // Rows match on IP and port, not on host, so connecting again reuses the row while another
        // port on the same IP gets its own.
        if (session.ip == connInfo.ip && session.port == connInfo.port) {
            currentEntry_ = entryOf(*it);
            if (currentEntry_) {
                currentEntry_->setConnected(true);
                currentEntry_->setRobotId(robotId);
                reach_->revealChosen();
            }
            return;
        }
    }
    currentEntry_ = addHistoryRow(connInfo, true, robotId);
    // The new row is made current and laid out before revealChosen, whose later scrolling needs
    // the card's height.
    setCurrentItem(rowOf(currentEntry_));
    doItemsLayout();
    reach_->revealChosen();
}

void NrvnAutoDiscoveryWidget::onSigRobotConnected(QString newRobotId, QString oldRobotId)
{
    // An empty old id leaves the card to onSigRobotConnectResult. With an old id the current card
    // takes the new one, so a later search by id still finds it.
    if (currentEntry_ && !oldRobotId.isEmpty()) {
        currentEntry_->setConnected(true);
        currentEntry_->setRobotId(newRobotId);
    }
}

void NrvnAutoDiscoveryWidget::onSigRobotReconnecting(QString, int)
{
    // currentEntry_ stays set while reconnecting or not answering, so the robot still counts as
    // current and can be disconnected.
    if (currentEntry_)
        currentEntry_->setReconnecting();
}

void NrvnAutoDiscoveryWidget::onSigRobotAnswering(QString, bool answering)
{
    if (!currentEntry_) return;
    if (answering)
        currentEntry_->setConnected(true);
    else
        currentEntry_->setNotAnswering();
}

void NrvnAutoDiscoveryWidget::onSigRobotLost(QString robotId)
{
    // The card went back to its disconnected state already; its name is what the operator knows.
    QString name = robotId;
    // Searches by id over all rows instead of using currentEntry_, which may be cleared by now.
    // Without a match the bare id is shown; if two cards carry the id, the later row gives the
    // name.
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if (NrvnDeviceEntryView* entry = entryOf(*it); entry != nullptr && entry->robotId() == robotId)
            name = QStringLiteral("%1 (%2)").arg(entry->shownName(), robotId);
    showWarningMessage(this, tr("Connection Lost"),
                       tr("The connection to robot %1 was lost and could not be restored.").arg(name));
}

// First settles the card of the robot that is gone, then, if a switch is waiting, connects the
// chosen one.
void NrvnAutoDiscoveryWidget::onStateChangeToDisconnected_(QString)
{
    if (currentEntry_) {
        NrvnDeviceEntryView* entry = currentEntry_;
        currentEntry_ = nullptr;
        if (entry->isDiscovered()) {
            entry->setConnected(false);
        } else if (QTreeWidgetItem* item = rowOf(entry); item != nullptr && holds<NrvnBonjourConnectionSession>(item)) {
            // The record vanished while the robot was connected and removeRecords_ kept the row
            // for that time; now both row and session go.
            discoveredSessions_.removeAll(sessionOf<NrvnBonjourConnectionSession>(item));
            // The chosen robot may be this very row; it can no longer be connected, so the switch
            // ends below with the window enabled.
            if (entry == connectAfterDisconnect_)
                connectAfterDisconnect_ = nullptr;
            removeRow(item);
        }
    }
    // No switch is waiting: this was a plain disconnect or a lost connection, and no next robot is
    // due.
    if (!disconnectWait_.isActive())
        return;
    // Stopped before connectRow, or the time-out could fire during the new attempt and take it for
    // the old one.
    disconnectWait_.stop();
    if (QTreeWidgetItem* next = rowOf(connectAfterDisconnect_)) {
        connectAfterDisconnect_ = nullptr;
        connectRow(next);
        return;
    }
    setMainWindowEnabled(true);
}

void NrvnAutoDiscoveryWidget::onForgetDevice(NrvnDeviceEntryView* entry)
{
    QTreeWidgetItem* item = rowOf(entry);
    if (item == nullptr)
        return;
    const auto info =
        boost::dynamic_pointer_cast<IRobotInfoManager>(context_->findServiceByType(typeid(IRobotInfoManager)));
    // The stored address is read before removeRow deletes the item. Taking it out of the service
    // keeps the robot from coming back with loadRememberedRobots.
    if (info && holds<NrvnRobotTcpConnectSession>(item)) {
        const auto session = sessionOf<NrvnRobotTcpConnectSession>(item);
        info->removeRobot(QString::fromStdString(session.ip), session.port);
    }
    // Cleared by hand, since the card is destroyed only later and the pointer would name a card
    // without a row until then.
    if (entry == currentEntry_)
        currentEntry_ = nullptr;
    removeRow(item);
    doItemsLayout();
}

void NrvnAutoDiscoveryWidget::onSigRobotAddressChanged_(const QString& ip, int port)
{
    // The row of the entry that changed, whichever row is selected now.
    auto* entry = qobject_cast<NrvnDeviceEntryView*>(sender());
    QTreeWidgetItem* item = entry != nullptr ? rowOf(entry) : nullptr;
    if (item == nullptr)
        return;
    // connectRow reads the address from the row, so without this the next connect would go to the
    // old one. The IP also serves as host name.
    item->setData(0, Qt::UserRole,
                  QVariant::fromValue(NrvnRobotTcpConnectSession{ip.toStdString(), ip.toStdString(), port}));
}

void NrvnAutoDiscoveryWidget::onItemChanged_(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (NrvnDeviceEntryView* entry = entryOf(previous))
        entry->onSelectionChanged(false);
    if (NrvnDeviceEntryView* entry = entryOf(current))
        entry->onSelectionChanged(true);
    // A card can change height as it is selected or left, so the rows are placed anew. Either item
    // may be null, which entryOf absorbs.
    doItemsLayout();
}

QList<QAction*> NrvnAutoDiscoveryWidget::menuActions() const
{
    // The states are set at each call, so a menu shows the current ones. currentEntry_ is also set
    // during an attempt: a manual connect is then barred, and disconnect is offered to cancel it.
    actManualConnect_->setEnabled(!currentEntry_);
    actDisconnect_->setEnabled(!currentEntry_.isNull());
    return {actManualConnect_, actDisconnect_};
}

// Asks for enough width to show the widest card whole. With a decorated root, a robot row has
// depth 2: at an indentation of 20, a card of 200 needs 240, and a frame of 1 with a scroll bar of
// 15 makes it 257.
QSize NrvnAutoDiscoveryWidget::minimumSizeHint() const
{
    const QSize base = QTreeWidget::minimumSizeHint();
    int widest = 0;
    for (QTreeWidgetItemIterator it(const_cast<NrvnAutoDiscoveryWidget*>(this)); *it != nullptr; ++it) {
        const QWidget* widget = itemWidget(*it, 0);
        if (widget == nullptr) continue;
        int depth = rootIsDecorated() ? 1 : 0;
        for (const QTreeWidgetItem* up = (*it)->parent(); up != nullptr; up = up->parent()) ++depth;
        widest = std::max(widest, depth * indentation() + widget->minimumSizeHint().width());
    }
    // Room for the vertical scroll bar, which a long list shows.
    const int chrome = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    return {std::max(base.width(), widest + chrome), base.height()};
}

// A new layout may follow a wider or removed card, so the parent layout is told to ask for
// minimumSizeHint again.
void NrvnAutoDiscoveryWidget::doItemsLayout()
{
    QTreeWidget::doItemsLayout();
    updateGeometry();
}

void NrvnAutoDiscoveryWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu("Robots", this);
    menu.addActions(menuActions());
    PromptRunner::current().runMenu(menu, event->globalPos());
    // Accepted, so the event does not go on to the parent and open a second menu there.
    event->accept();
}

// The dialog's outcome is not read here: a connection made through it reaches the list as a
// connect result.
void NrvnAutoDiscoveryWidget::openConnectRobotDlg()
{
    NrvnConnectDialog dialog(mainWindow_, context_);
    PromptRunner::current().runDialog(dialog);
}

// Changes no card itself; the card follows when the manager reports the disconnection.
void NrvnAutoDiscoveryWidget::disconnectCurrentRobot()
{
    if (IRobotConnections* manager = findManager())
        manager->disconnectCurrentRobot();
}

// Ignored key events travel on to the parent widget, so arrow keys do not move the selection in
// this list. Releases are passed on the same way, so the parent sees both halves of a key stroke.
void NrvnAutoDiscoveryWidget::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}

void NrvnAutoDiscoveryWidget::keyReleaseEvent(QKeyEvent* event)
{
    event->ignore();
}

} // namespace vemo::kairon::pilot_deck
