/*
 * Shows the manager's lidars as tree rows and starts new connections from two dialogs. A
 * connection does not add its row directly: the manager's queued lidarAdded does, and onLidarAdded
 * then builds the entry, opens its scan view and makes the row current. Each row carries its lidar
 * in Qt::UserRole, which is how rowOf finds it again for removal or a repeated signal. Both
 * dialogs end in connectOrReport, which is also where failures become a message box.
 */
#include "framegrabber/panel/lidars_widget.h"

#include "framegrabber/dialogs/auto_discover_lidar_dlg.h"
#include "framegrabber/dialogs/manual_connect_lidar_dlg.h"
#include "framegrabber/panel/lidar_entry_view.h"
#include "framegrabber/panel/lidar_failure_text.h"
#include "framegrabber/plugin/frame_grabber_plugin.h"

#include "host_api/widgets/prompt_runner.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QVariant>

#include <memory>

namespace vemo::kairon::pilot_deck {

namespace {

// The background is the same in the normal, hovered and selected states, so the border alone marks
// a row.
const char* const panelStyle =
    "QWidget#LidarsWidget { border: 1px solid rgb(69, 69, 69); margin: 1px; padding: 3px; }"
    "QTreeWidget::item { border: none; background-color: rgb(45, 45, 45); margin: 1px; }"
    "QTreeWidget::item:hover { border: 1px solid rgb(69, 69, 69); background-color: rgb(45, 45, 45); }"
    "QTreeWidget::item:selected { border: 1px solid lightblue; background-color: rgb(45, 45, 45); }"
    "QTreeWidget::branch { image: none; }"
    "QTreeWidget::branch:has-children:!has-siblings:closed, QTreeWidget::branch:has-children:has-siblings:closed "
    "{ border-image: none; image: url(:/helpful/res/TriangleRight.png); }"
    "QTreeWidget::branch:open { border-image: none; image: url(:/helpful/res/TriangleBottom.png) }";

} // namespace

LidarsWidget::LidarsWidget(boost::shared_ptr<FrameGrabberPlugin> plugin, QWidget* parent)
    : QTreeWidget(parent), plugin_(std::move(plugin)),
      manualConnectAction_(new QAction(tr("Manual Connnect to Lidar..."), this)),
      discoveryAction_(new QAction(tr("Auto Discovery to Lidar..."), this))
{
    // Queued connections store their arguments through Qt's meta-type system, so the pointer type
    // is registered before the connects below.
    qRegisterMetaType<LidarPtr>("boost::shared_ptr<ILidar>");
    // The border rule in panelStyle selects by this name; renaming one without the other loses the
    // border.
    setObjectName("LidarsWidget");
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(panelStyle);
    setHeaderHidden(true);
    connect(this, &QTreeWidget::currentItemChanged, this, &LidarsWidget::onItemChanged);
    connect(manualConnectAction_, &QAction::triggered, this, &LidarsWidget::onManualConnected);
    connect(discoveryAction_, &QAction::triggered, this, &LidarsWidget::onAutoDiscovery);
    if (const auto manager = plugin_->getLidarManager()) {
        connect(manager.get(), &LidarManager::lidarAdded, this, &LidarsWidget::onLidarAdded, Qt::QueuedConnection);
        connect(manager.get(), &LidarManager::lidarRemoved, this, &LidarsWidget::onLidarRemoved,
                Qt::QueuedConnection);
    }
}

LidarsWidget::~LidarsWidget() = default;

// Compares the pointers, not names or addresses, so two lidars of the same name keep separate
// rows.
QTreeWidgetItem* LidarsWidget::rowOf(const LidarPtr& lidar) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        const QVariant data = row->data(0, Qt::UserRole);
        if (data.canConvert<LidarPtr>() && data.value<LidarPtr>() == lidar) return row;
    }
    return nullptr;
}

// Accepts a null row, which onItemChanged passes on when there was no current row before or there
// is none now.
LidarEntryView* LidarsWidget::entryOf(QTreeWidgetItem* row) const
{
    return row ? qobject_cast<LidarEntryView*>(itemWidget(row, 0)) : nullptr;
}

void LidarsWidget::onLidarAdded(boost::shared_ptr<ILidar> lidar)
{
    // A second signal for a lidar that already has a row is ignored, so it gets neither a second
    // entry nor another scan view.
    if (!lidar || rowOf(lidar)) return;
    auto* row = new QTreeWidgetItem(rowType);
    // The row must be in the tree before setItemWidget, which finds its place through the tree's
    // model.
    addTopLevelItem(row);
    row->setData(0, Qt::UserRole, QVariant::fromValue(lidar));
    auto* entry = new LidarEntryView(this, plugin_, lidar);
    connect(entry, &LidarEntryView::refreshTreeLayout, this, &LidarsWidget::onRefreshTreeLayout);
    setItemWidget(row, 0, entry);
    doItemsLayout();
    entry->openScanView();
    // Comes after setItemWidget because the change of current row runs onItemChanged, which can
    // show the tools only once the row has its entry.
    setCurrentItem(row);
}

void LidarsWidget::onLidarRemoved(boost::shared_ptr<ILidar> lidar)
{
    QTreeWidgetItem* row = rowOf(lidar);
    if (!row) return;
    removeItemWidget(row, 0);
    // Deleting an item also takes it out of the tree.
    delete row;
    doItemsLayout();
}

void LidarsWidget::onItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (LidarEntryView* entry = entryOf(previous)) entry->setToolsShown(false);
    if (LidarEntryView* entry = entryOf(current)) entry->setToolsShown(true);
}

void LidarsWidget::onRefreshTreeLayout()
{
    doItemsLayout();
}

QMenu* LidarsWidget::buildMenu()
{
    // The actions belong to the panel, not the menu, so they outlive each menu and keep their
    // connections for the next one.
    auto* menu = new QMenu(tr("Lidars"), this);
    menu->addAction(manualConnectAction_);
    menu->addAction(discoveryAction_);
    return menu;
}

void LidarsWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // Deleted when the handler ends; with the panel as its parent alone, one menu per right-click
    // would pile up until the panel goes.
    const std::unique_ptr<QMenu> menu(buildMenu());
    PromptRunner::current().runMenu(*menu, event->globalPos());
    event->accept();
}

// The anchors refuse text before or after the address. Digits alone are not enough:
// "USB:3,99999999999" matches the pattern, but its second number overflows int, so toInt fails and
// the result is none.
boost::optional<std::pair<int, int>> LidarsWidget::parseUsbAddress(const QString& text)
{
    static const QRegularExpression pattern("^USB:(\\d+),(\\d+)$");
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return boost::none;
    bool busOk = false;
    bool addressOk = false;
    const int bus = match.captured(1).toInt(&busOk, 10);
    const int address = match.captured(2).toInt(&addressOk, 10);
    if (!busOk || !addressOk) return boost::none;
    return std::make_pair(bus, address);
}

// Waits for the manager's answer. The port is ignored for serial and USB links, and without a
// manager failure is left as the caller set it.
bool LidarsWidget::connectLidar(int type, const QString& address, int port, LidarLinkFailure* failure)
{
    const auto manager = plugin_->getLidarManager();
    if (!manager) return false;
    switch (type) {
    case ILidar::linkSerial:
        return manager->connectSerialLidar(address, failure);
    case ILidar::linkTcp:
        return manager->connectTcpLidar(address.toStdString(), port, failure);
    case ILidar::linkUsb: {
        const auto usb = parseUsbAddress(address);
        if (!usb) {
            // A malformed address is answered here without asking the manager; failure may be
            // null, hence the check.
            if (failure) *failure = {LidarLinkFailure::badAddress, {}};
            return false;
        }
        return manager->connectUsbLidar(usb->first, usb->second, failure);
    }
    case ILidar::linkMapping:
        return manager->connectTerroxLidar(address.toStdString(), port, failure);
    case ILidar::linkUdp:
        return manager->connectUdpLidar(address.toStdString(), port, failure);
    default:
        return true;
    }
}

void LidarsWidget::connectOrReport(int type, const QString& address, int port)
{
    const QString target = connectTarget(type, address, port);
    const QPointer<LidarsWidget> panel(this);
    // Captures copies, since a TCP verdict can arrive after this method has returned. The QPointer
    // turns null if the panel was destroyed meanwhile, and then no box is shown.
    const auto report = [panel, type, target](const LidarLinkFailure& failure) {
        if (!panel) return;
        showCriticalMessage(panel, tr("Error"),
                            connectFailureText(tr("The device could not be connected."), type, target, failure),
                            failureDetails(target, failure));
    };
    const auto manager = plugin_->getLidarManager();
    // A TCP peer's verdict may come after the probe.
    if (type == ILidar::linkTcp && manager) {
        // The outcome reaches the operator through report, so the method returns here; going on
        // would connect the same address a second time.
        manager->connectTcpLidar(address.toStdString(), port, report);
        return;
    }
    // The other link types have their result when connectLidar returns. TCP without a manager also
    // comes this way, gets false and is reported.
    LidarLinkFailure failure;
    if (!connectLidar(type, address, port, &failure)) report(failure);
}

void LidarsWidget::onManualConnected()
{
    const auto manager = plugin_->getLidarManager();
    if (!manager) return;
    // The serial ports and USB lidars are listed before the dialog opens, so it offers what was
    // present at that moment.
    ManualConnectLidarDlg dialog(manager->listSerialPorts(), manager->listUsbLidars(), plugin_->lidarServerDefaults());
    if (PromptRunner::current().runDialog(dialog) != QDialog::Accepted) return;
    const int type = dialog.connectionType();
    // The dialog keeps a device's address apart from a server's, so the type decides which one to
    // read. The port is passed either way and ignored for devices.
    const bool device = type == ILidar::linkSerial || type == ILidar::linkUsb;
    connectOrReport(type, device ? dialog.address() : dialog.serverAddress(), dialog.serverPort());
}

void LidarsWidget::onAutoDiscovery()
{
    AutoDiscoverLidarDlg dialog;
    if (PromptRunner::current().runDialog(dialog) != QDialog::Accepted) return;
    const int type = dialog.connectionType();
    // Discovery connects by TCP or UDP only; any other type ends here without a message.
    if (type != ILidar::linkTcp && type != ILidar::linkUdp) return;
    connectOrReport(type, dialog.address(), dialog.port());
}

} // namespace vemo::kairon::pilot_deck
