/*
 * Shows one lidar as a row with picture, name, status and a strip of tools, and turns menu clicks,
 * tool clicks and double clicks into calls on that lidar. The row's look is drawn from the lidar's
 * status, both right after a command and when the lidar announces a change. Scan views are opened
 * as workspace tabs and remembered here until they report their removal. Changes of height or
 * content end in refreshTreeLayout, on which the owning tree is to measure the row again. Changing
 * the IP address disconnects this lidar and asks the manager for one at the new address.
 */
#include "framegrabber/panel/lidar_entry_view.h"

#include "framegrabber/dialogs/confirm_question.h"
#include "framegrabber/ipconfig/lidar_ip_config_dlg.h"
#include "framegrabber/motor/set_lidar_freq_widget.h"
#include "framegrabber/panel/lidar_failure_text.h"
#include "framegrabber/panel/lidar_status_look.h"
#include "framegrabber/plugin/frame_grabber_plugin.h"
#include "framegrabber/report/device_info_dlg.h"
#include "framegrabber/scanview/scan_view_widget.h"

#include "host_api/workspace/i_pilot_deck_main.h"

#include "host_api/widgets/prompt_runner.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QMouseEvent>
#include <QToolButton>
#include <QPixmap>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace vemo::kairon::pilot_deck {

namespace {

constexpr int avatarSide = 48;

} // namespace

LidarEntryView::LidarEntryView(QWidget* parent, boost::shared_ptr<FrameGrabberPlugin> plugin, LidarPtr lidar)
    : QWidget(parent), plugin_(std::move(plugin)), lidar_(std::move(lidar))
{
    const QString model = lidar_->getModel();
    displayName_ = lidarDisplayName(model, lidar_->getName());
    avatarLabel_ = new QLabel(this);
    // As high as the name and status on one line each, however the name wraps.
    avatarLabel_->setFixedSize(avatarSide, avatarSide);
    avatarLabel_->setAlignment(Qt::AlignTop);
    // A narrow dock wraps the name rather than cutting it.
    nameLabel_ = new QLabel(wrappableDisplayName(displayName_), this);
    nameLabel_->setObjectName("DeviceName");
    nameLabel_->setWordWrap(true);
    statusLabel_ = new QLabel(this);
    avatarPath_ = lidarAvatarPath(model);

    auto* texts = new QVBoxLayout;
    texts->addWidget(nameLabel_);
    texts->addWidget(statusLabel_);
    auto* row = new QHBoxLayout;
    row->addWidget(avatarLabel_);
    row->addSpacing(5);
    row->addLayout(texts);
    row->addStretch();
    toolStrip_ = new QListWidget(this);
    toolStrip_->setViewMode(QListView::IconMode);
    toolStrip_->setResizeMode(QListView::Adjust);
    toolStrip_->setSpacing(3);
    toolStrip_->setDragEnabled(false);
    toolStrip_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolStrip_->setFixedHeight(35);
    toolStrip_->setStyleSheet("QListWidget { border-top: 1px solid rgb(96, 96, 96); padding-top: 3px; }");
    toolStrip_->hide();
    // QT_TR_NOOP only marks the text for translation; addTool translates it when it sets the
    // tooltip.
    addTool(QT_TR_NOOP("Set Motor Power"), ":/FrameGrabber/res/SetScanSpeed.png",
            &LidarEntryView::onBtnSetFreqClicked_);
    addTool(QT_TR_NOOP("Peer Scan"), ":/FrameGrabber/res/PeerScan.png", &LidarEntryView::onBtnPeerScanClicked_);
    addTool(QT_TR_NOOP("IP Config"), ":/FrameGrabber/res/IPConfig.png", &LidarEntryView::onBtnIPConfigClicked_);
    // The item is made but hidden, so the strip does not show this tool until the returned item is
    // unhidden.
    addTool(QT_TR_NOOP("DHCP Client"), ":/FrameGrabber/res/Dhcp.png", &LidarEntryView::onBtnDHCPConfigClicked_)
        ->setHidden(true);
    toolsLayout_ = new QVBoxLayout;
    toolsLayout_->addWidget(toolStrip_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(toolsLayout_);
    layout->addStretch();
    setStyleSheet("QLabel#DeviceName { font-size: 12pt; }");

    // The actions belong to the entry, not to a menu, because buildMenu makes a new menu each time
    // and puts the same actions into it.
    connectAction_ = makeAction(QT_TR_NOOP("Connect"), &LidarEntryView::onConnect_);
    disconnectAction_ = makeAction(QT_TR_NOOP("Disconnect"), &LidarEntryView::onDisconnect_);
    scanAction_ = makeAction(QT_TR_NOOP("Scan"), &LidarEntryView::onScan_);
    stopAction_ = makeAction(QT_TR_NOOP("Stop"), &LidarEntryView::onStop_);
    resetAction_ = makeAction(QT_TR_NOOP("Reset"), &LidarEntryView::onReset_);
    deviceInfoAction_ = makeAction(QT_TR_NOOP("Device Info Report..."), &LidarEntryView::onRetrieveDeviceInfo_);
    for (const LidarScanMode& mode : lidar_->getScanModes()) {
        // The first mode with an id wins; a second action for it would replace the first in the
        // map.
        if (scanModeActions_.count(mode.id)) continue;
        auto* action = new QAction(tr(mode.name.c_str()), this);
        action->setCheckable(true);
        // The modes share one slot, which finds the chosen mode by comparing sender() with the
        // actions in the map.
        connect(action, &QAction::triggered, this, &LidarEntryView::onSubMenuItemSelected);
        scanModeActions_[mode.id] = action;
    }
    // The signal tells only of changes, so the first look has to be set by hand.
    updateLidarStatus_();
    // Queued: the lidar announces from its own threads.
    connect(lidar_.get(), &ILidar::sigLidarStatusChanged, this, &LidarEntryView::updateLidarStatus_,
            Qt::QueuedConnection);
    if (const auto manager = plugin_->getLidarManager())
        connect(manager.get(), &LidarManager::lidarExist, this, &LidarEntryView::onExistLidar_, Qt::QueuedConnection);
    relayout();
}

// The motor widget is a child; the scan views are the workspace's.
LidarEntryView::~LidarEntryView() = default;

QAction* LidarEntryView::makeAction(const char* text, void (LidarEntryView::*slot)())
{
    auto* action = new QAction(tr(text), this);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

QListWidgetItem* LidarEntryView::addTool(const char* toolTip, const char* icon, void (LidarEntryView::*slot)())
{
    auto* button = new QToolButton;
    button->setToolTip(tr(toolTip));
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(20, 20));
    connect(button, &QToolButton::clicked, this, slot);
    auto* item = new QListWidgetItem(toolStrip_);
    item->setSizeHint(QSize(24, 24));
    // The list takes ownership of the button, which is why it is created without a parent.
    toolStrip_->setItemWidget(item, button);
    return item;
}

QToolButton* LidarEntryView::toolButton(const QString& toolTip) const
{
    // Matches the tooltip as shown, so the caller must pass the translated text. Returns null when
    // no tool has it.
    for (int i = 0; i < toolStrip_->count(); ++i) {
        auto* button = qobject_cast<QToolButton*>(toolStrip_->itemWidget(toolStrip_->item(i)));
        if (button && button->toolTip() == toolTip) return button;
    }
    return nullptr;
}

void LidarEntryView::setToolsShown(bool shown)
{
    toolStrip_->setVisible(shown);
    // Hidden whether the tools are being shown or not, so the strip always comes back with the
    // motor widget closed.
    if (motorWidget_) motorWidget_->hide();
    relayout();
}

void LidarEntryView::relayout()
{
    // Lets pending layout and show or hide events take effect first, so the tree measures the new
    // size. Other queued slots can run inside this call, so callers should not count on unchanged
    // state after it.
    QCoreApplication::processEvents();
    emit refreshTreeLayout();
}

void LidarEntryView::updateLidarStatus_()
{
    const LidarStatusLook look = statusLook(lidar_->getStatus());
    statusLabel_->setText(look.text);
    statusLabel_->setStyleSheet(look.styleSheet);
    nameLabel_->setStyleSheet(look.styleSheet);
}

void LidarEntryView::onConnect_()
{
    // This is the lidar's own connect, not the signal connection of QObject. The status is read
    // again right away, without waiting for the queued announcement.
    lidar_->connect();
    updateLidarStatus_();
}

void LidarEntryView::onDisconnect_()
{
    lidar_->disconnect();
    updateLidarStatus_();
    relayout();
}

void LidarEntryView::onScan_()
{
    // The menu offers Scan for a disconnected lidar too, so the link is opened here when needed.
    if (!lidar_->isConnected()) lidar_->connect();
    lidar_->startScan();
    updateLidarStatus_();
}

void LidarEntryView::onStop_()
{
    lidar_->stopScan();
    updateLidarStatus_();
    relayout();
}

void LidarEntryView::onReset_()
{
    // The order matters: the question is put only for a connected lidar, and the reset follows
    // only a confirmed one.
    if (lidar_->isConnected() &&
        confirmQuestion(tr("Are you sure?"), tr("The device will reboot"), tr("Confirm"), tr("Cancel")))
        lidar_->reset();
    updateLidarStatus_();
}

void LidarEntryView::onToggleForceScan_()
{
    lidar_->setForceScan(!lidar_->isForceScan());
}

void LidarEntryView::onRetrieveDeviceInfo_()
{
    DeviceInfoDlg dialog(nullptr, lidar_);
    PromptRunner::current().runDialog(dialog);
}

void LidarEntryView::onBtnSetFreqClicked_()
{
    if (!lidar_->isMotorControlSupported()) {
        showCriticalMessage(this, tr("Warning"), namingLidar(tr("The device is not supported to set motor power.")));
        return;
    }
    // The motor widget hides itself when scanning ends, so it is not opened outside a scan either.
    if (lidar_->getStatus() != ILidar::statusScanning) return;
    // Built on first use and then kept; later clicks only show or hide it.
    if (!motorWidget_) {
        motorWidget_ = new SetLidarFreqWidget(this, lidar_);
        connect(motorWidget_, &SetLidarFreqWidget::refreshTreeLayout, this, &LidarEntryView::refreshTreeLayout);
        motorWidget_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        motorWidget_->setMinimumHeight(200);
        // Hidden before it joins the layout, so that the toggle below shows it on the first click.
        motorWidget_->hide();
        toolsLayout_->addWidget(motorWidget_);
    }
    // isHidden tells whether the widget itself was hidden. isVisible would also be false when
    // merely a parent is not shown, and the toggle would then go the wrong way.
    motorWidget_->setVisible(motorWidget_->isHidden());
    relayout();
}

void LidarEntryView::onBtnPeerScanClicked_()
{
    // One tab per lidar: a second would show the same scan and mislead about which is live.
    if (!scanViews_.empty()) {
        // The tab is already open, so it is only brought to the front.
        if (const auto main = plugin_->getPilotDeckMain()) main->setCurrentWorkspaceTab(scanViews_.front());
        return;
    }
    closeTabsLeftByName();
    auto* view = new ScanViewWidget(nullptr, lidar_);
    // Tracked by the plugin, which is how closeTabsLeftByName of a later entry finds this view
    // after its own entry has gone.
    plugin_->trackWindow(view);
    if (const auto main = plugin_->getPilotDeckMain()) main->addWorkspaceTab(view, displayName_.toStdString());
    // Without this the pointer would stay in scanViews_ after the view is removed, and the next
    // click would try to show a tab that no longer exists.
    connect(view, &ScanViewWidget::scanViewRemoved, this, &LidarEntryView::onScanViewRemoved_);
    scanViews_.push_back(view);
}

void LidarEntryView::closeTabsLeftByName()
{
    // The manager lists one lidar per name: a view of another lidar of this
    // name is the tab of one whose link was lost.
    const QString name = lidar_->getName();
    for (QWidget* window : plugin_->trackedWindows()) {
        auto* view = qobject_cast<ScanViewWidget*>(window);
        // Both tests are needed: the lidar must be another object, so that this lidar's own views
        // stay, and the name must be the same, so that tabs of other lidars stay.
        if (view && view->lidar() != lidar_ && view->lidar()->getName() == name) delete view;
    }
}

void LidarEntryView::onScanViewRemoved_(ScanViewWidget* view)
{
    const auto found = std::find(scanViews_.begin(), scanViews_.end(), view);
    // A view that is not in the list is ignored.
    if (found != scanViews_.end()) scanViews_.erase(found);
}

void LidarEntryView::openScanView()
{
    // A disconnected lidar is connected first. After a lost link only a mapping lidar is connected
    // again; for other types nothing happens and no tab opens. In any other status the link is
    // left alone and the tab is opened or brought to the front.
    const int status = lidar_->getStatus();
    if (status == ILidar::statusDisconnected) {
        lidar_->connect();
    } else if (status == ILidar::statusLinkLost) {
        if (lidar_->getType() != ILidar::linkMapping) return;
        lidar_->connect();
    }
    onBtnPeerScanClicked_();
}

void LidarEntryView::onExistLidar_(const QString& name)
{
    // The manager's signal reaches every entry; the one whose lidar has the name answers by
    // opening its view. Adding a lidar a second time thus leads the user to the existing one.
    if (name == lidar_->getName()) openScanView();
}

void LidarEntryView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    openScanView();
}

void LidarEntryView::stopScanFirst()
{
    // Called by both network settings slots ahead of their connection check, so that the settings
    // are not changed during a scan. Does nothing when no scan runs.
    if (lidar_->getStatus() != ILidar::statusScanning) return;
    lidar_->stopScan();
    updateLidarStatus_();
    relayout();
}

void LidarEntryView::reconnectOrReport(const QString& address, int port)
{
    // Anything that is not TCP is reconnected as UDP.
    const int type = lidar_->getType() == ILidar::linkTcp ? ILidar::linkTcp : ILidar::linkUdp;
    const QString target = connectTarget(type, address, port);
    // A TCP report can arrive after this call has returned, when the entry may be deleted. The
    // guarded pointer turns null then, and the report is dropped. The lambda holds copies of the
    // type and target for the same reason.
    const QPointer<LidarEntryView> entry(this);
    const auto report = [entry, type, target](const LidarLinkFailure& failure) {
        if (!entry) return;
        showCriticalMessage(entry, tr("Error"),
                            connectFailureText(tr("The device could not be reconnected."), type, target, failure),
                            failureDetails(target, failure));
    };
    const auto manager = plugin_->getLidarManager();
    LidarLinkFailure failure;
    if (!manager) {
        report(failure);
    } else if (type == ILidar::linkTcp) {
        // The result is not needed: on failure the manager calls report itself, at once or later.
        // The UDP call below gives its reason directly, so it is reported here.
        manager->connectTcpLidar(address.toStdString(), port, report);
    } else if (!manager->connectUdpLidar(address.toStdString(), port, &failure)) {
        report(failure);
    }
}

QString LidarEntryView::namingLidar(const QString& sentence) const
{
    // Both texts are put in by one arg call, so a percent sign with a digit inside the sentence is
    // not taken for a place marker. "Set IP Config Failed." for a lidar shown as "X" becomes "Set
    // IP Config Failed. Lidar: X".
    return tr("%1 Lidar: %2").arg(sentence, displayName_);
}

void LidarEntryView::onBtnIPConfigClicked_()
{
    const QString model = lidar_->getModel();
    if (!acceptsIpConfig(model)) {
        showCriticalMessage(this, tr("Warning"), tr("The device is not supported to set IP. Model: %1").arg(model));
        return;
    }
    // The scan is stopped before the dialog opens, so cancelling the dialog leaves the lidar
    // connected but no longer scanning.
    stopScanFirst();
    if (!lidar_->isConnected()) {
        showCriticalMessage(
            nullptr, tr("Warning"),
            namingLidar(tr("Please connect the current lidar if you want to configure the IP of the lidar.")));
        return;
    }
    LidarIPConfigDlg dialog(plugin_->lidarServerDefaults().udpAddress);
    if (PromptRunner::current().runDialog(dialog) != QDialog::Accepted) return;
    const LidarIpConfig config = ipConfigOf(dialog.address(), dialog.mask(), dialog.gateway());
    // The port is read from the lidar's present name, because the reconnect keeps the port and
    // changes only the address.
    const int port = portOfLidarName(lidar_->getName());
    if (!lidar_->setIpConfig(config)) {
        showCriticalMessage(nullptr, tr("Error"), namingLidar(tr("Set IP Config Failed.")));
        return;
    }
    MessageBoxPrompt done;
    done.title = tr("Information");
    done.text = tr("Successfully set the IP configuration, the current lidar will be reconnected.");
    PromptRunner::current().askMessageBox(done);
    // The old link goes first. The reconnect does not reuse this lidar, which is bound to its old
    // address, but has the manager probe and list a new one; this one is dropped by prune once it
    // is no longer available.
    lidar_->disconnect();
    updateLidarStatus_();
    relayout();
    reconnectOrReport(dialog.addressText(), port);
}

void LidarEntryView::onBtnDHCPConfigClicked_()
{
    if (!acceptsDhcp(lidar_->getModel())) {
        showCriticalMessage(this, tr("Warning"), namingLidar(tr("The device is not supported to set DHCP.")));
        return;
    }
    stopScanFirst();
    if (!lidar_->isConnected()) {
        showCriticalMessage(
            nullptr, tr("Warning"),
            namingLidar(tr("Please connect the current lidar if you want to configure the DHCP of the lidar.")));
        return;
    }
    if (!confirmQuestion(tr("Are you sure?"), tr("The lidar will be configured as DHCP Client."), tr("Confirm"),
                         tr("Cancel")))
        return;
    // An empty configuration is what this slot sends to ask for DHCP. No reconnect follows, since
    // the address the lidar will be given is not known here.
    if (lidar_->setIpConfig(LidarIpConfig{})) {
        MessageBoxPrompt done;
        done.title = tr("Information");
        done.text = tr("Please connect Lidar to DHCP Server.");
        PromptRunner::current().askMessageBox(done);
    } else {
        showCriticalMessage(nullptr, tr("Error"), namingLidar(tr("Configure lidar as DHCP Client failed.")));
    }
}

void LidarEntryView::onSubMenuItemSelected()
{
    const auto found = std::find_if(scanModeActions_.begin(), scanModeActions_.end(),
                                    [this](const auto& entry) { return entry.second == sender(); });
    // Also the way out when the slot is called directly: sender() is then null and matches no
    // action.
    if (found == scanModeActions_.end()) return;
    // The mode is set before the scan starts, so the new scan is the one that uses it.
    lidar_->setScanMode(found->first);
    if (!lidar_->isConnected()) lidar_->connect();
    lidar_->startScan();
    updateLidarStatus_();
}

QMenu* LidarEntryView::buildMenu()
{
    auto* menu = new QMenu(tr("Lidar"), this);
    const int status = lidar_->getStatus();
    if (lidar_->isConnected()) {
        // Adding an existing action does not hand it over, so it outlives the menu. Scan and Stop
        // share one place, chosen by the status.
        menu->addAction(disconnectAction_);
        menu->addAction(status == ILidar::statusScanning ? stopAction_ : scanAction_);
        menu->addAction(resetAction_);
        menu->addAction(deviceInfoAction_);
    } else {
        menu->addAction(scanAction_);
    }
    menu->addSeparator();
    QMenu* modes = menu->addMenu(tr("Select Scan Mode"));
    const int current = lidar_->getCurrentScanMode();
    for (const auto& entry : scanModeActions_) {
        entry.second->setEnabled(true);
        // Clicking a checkable action flips its mark, so the marks are set afresh from the lidar's
        // current mode each time.
        entry.second->setChecked(entry.first == current);
        modes->addAction(entry.second);
    }
    // The modes cannot be chosen during a scan; it has to be stopped first.
    modes->setEnabled(status != ILidar::statusScanning);
    return menu;
}

void LidarEntryView::contextMenuEvent(QContextMenuEvent* event)
{
    // Deleted when the handler ends. As a child of the entry, each menu would otherwise stay until
    // the entry itself goes.
    const std::unique_ptr<QMenu> menu(buildMenu());
    PromptRunner::current().runMenu(*menu, event->globalPos());
    event->accept();
}

// The tree sizes rows by their widgets' size hints: this one is as high as
// the wrapped name needs at the entry's width, plus the row's margins (the
// panel's "QTreeWidget::item { margin: 1px; }"), which the tree takes from
// the widget's height.
QSize LidarEntryView::sizeHint() const
{
    constexpr int rowMargins = 2;
    QSize hint = QWidget::sizeHint();
    // Before the first layout the width may be 0, and the plain hint is used. Otherwise the larger
    // height wins: a plain hint of 60 and a wrapped need of 70 give 72.
    if (width() > 0 && hasHeightForWidth())
        hint.setHeight(std::max(hint.height(), heightForWidth(width()) + rowMargins));
    return hint;
}

void LidarEntryView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Queued: the tree resizes its row widgets while it lays itself out.
    if (event->oldSize().width() != width())
        QMetaObject::invokeMethod(this, &LidarEntryView::refreshTreeLayout, Qt::QueuedConnection);
    // A model without a picture keeps an empty label.
    if (avatarPath_.isEmpty()) return;
    // The picture is loaded from its path and scaled afresh each time, so repeated resizing does
    // not blur it. The label is fixed at 48 by 48, so the side is 48, and a picture that is not
    // square keeps its proportions within it.
    const int side = std::max(avatarLabel_->width(), avatarLabel_->height());
    avatarLabel_->setPixmap(
        QPixmap(avatarPath_).scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace vemo::kairon::pilot_deck
