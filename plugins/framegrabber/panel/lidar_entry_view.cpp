#include "framegrabber/panel/lidar_entry_view.h"

#include "framegrabber/panel/lidar_status_look.h"
#include "framegrabber/report/device_info_dlg.h"

#include "widgets/prompt_runner.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace vemo::kairon::pilot_deck {

LidarEntryView::LidarEntryView(QWidget* parent, boost::shared_ptr<FrameGrabberPlugin> plugin, LidarPtr lidar)
    : QWidget(parent), plugin_(std::move(plugin)), lidar_(std::move(lidar))
{
    const QString model = lidar_->getModel();
    displayName_ = lidarDisplayName(model, lidar_->getName());
    avatarLabel_ = new QLabel(this);
    nameLabel_ = new QLabel(displayName_, this);
    nameLabel_->setObjectName("DeviceName");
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
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addStretch();
    setStyleSheet("QLabel#DeviceName { font-size: 12pt; }");

    disconnectAction_ = makeAction("Disconnect", &LidarEntryView::onDisconnect_);
    scanAction_ = makeAction("Scan", &LidarEntryView::onScan_);
    stopAction_ = makeAction("Stop", &LidarEntryView::onStop_);
    resetAction_ = makeAction("Reset", &LidarEntryView::onReset_);
    deviceInfoAction_ = makeAction("Device Info Report...", &LidarEntryView::onRetrieveDeviceInfo_);
    for (const LidarScanMode& mode : lidar_->getScanModes()) {
        if (scanModeActions_.count(mode.id)) continue;
        auto* action = new QAction(tr(mode.name.c_str()), this);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, &LidarEntryView::onSubMenuItemSelected);
        scanModeActions_[mode.id] = action;
    }
    updateLidarStatus_();
    // Queued: the lidar announces from its own threads.
    connect(lidar_.get(), &ILidar::sigLidarStatusChanged, this, &LidarEntryView::updateLidarStatus_,
            Qt::QueuedConnection);
    relayout();
}

LidarEntryView::~LidarEntryView() = default;

QAction* LidarEntryView::makeAction(const char* text, void (LidarEntryView::*slot)())
{
    auto* action = new QAction(tr(text), this);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void LidarEntryView::relayout()
{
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
    if (lidar_->isConnected()) {
        MessageBoxPrompt prompt;
        prompt.icon = QMessageBox::Question;
        prompt.title = tr("Are you sure?");
        prompt.text = tr("The device will reboot");
        prompt.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        prompt.buttonTexts = {{QMessageBox::Ok, tr("Confirm")}, {QMessageBox::Cancel, tr("Cancel")}};
        if (PromptRunner::current().askMessageBox(prompt) == QMessageBox::Ok) lidar_->reset();
    }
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

void LidarEntryView::onSubMenuItemSelected()
{
    const auto found = std::find_if(scanModeActions_.begin(), scanModeActions_.end(),
                                    [this](const auto& entry) { return entry.second == sender(); });
    if (found == scanModeActions_.end()) return;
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
        entry.second->setChecked(entry.first == current);
        modes->addAction(entry.second);
    }
    modes->setEnabled(status != ILidar::statusScanning);
    return menu;
}

void LidarEntryView::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(buildMenu());
    PromptRunner::current().runMenu(*menu, event->globalPos());
    event->accept();
}

void LidarEntryView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (avatarPath_.isEmpty()) return;
    const int side = std::max(avatarLabel_->width(), avatarLabel_->height());
    avatarLabel_->setPixmap(
        QPixmap(avatarPath_).scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace vemo::kairon::pilot_deck
