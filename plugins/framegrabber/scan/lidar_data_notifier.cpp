/*
 * Turns one lidar's state into signals along two paths: a timer polls frequency and points, and
 * the lidar's own status signal leads to the connection and scan signals. With a null lidar the
 * timer still runs but emits nothing.
 */
#include "framegrabber/scan/lidar_data_notifier.h"

#include "framegrabber/scan/lidar_dot_string.h"

#include <QTimerEvent>

namespace vemo::kairon::pilot_deck {

LidarDataNotifier::LidarDataNotifier(QObject* parent, int intervalMs, ILidar* lidar) : QObject(parent), lidar_(lidar)
{
    if (lidar_) connect(lidar_, &ILidar::sigLidarStatusChanged, this, &LidarDataNotifier::onLidarStatusChanged);
    timerId_ = startTimer(intervalMs, Qt::CoarseTimer);
}

LidarDataNotifier::~LidarDataNotifier()
{
    if (timerId_) killTimer(timerId_);
}

void LidarDataNotifier::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId_ || !lidar_) return;
    // What a lost lidar measured last is no rate of now.
    if (lidar_->getStatus() == ILidar::statusLinkLost) return;
    emit scanSpeedChanged(lidar_->getScanFrequency());
    emit scanDotsChanged(formatDots(lidar_->getScanPoints()));
}

void LidarDataNotifier::onLidarStatusChanged()
{
    try {
        const int status = lidar_->getStatus();
        // A lost link emits two signals in this order: lidarLost, then lidarDisconnect.
        if (status == ILidar::statusLinkLost) emit lidarLost();
        if (status == ILidar::statusDisconnected || status == ILidar::statusLinkLost) {
            emit lidarDisconnect();
            return;
        }
        // Every remaining status counts as connected, so a change to scanning emits lidarConnect
        // before lidarStartScan.
        emit lidarConnect();
        if (status == ILidar::statusScanning) emit lidarStartScan(lidar_->getSampleDuration());
        if (status == ILidar::statusScanStopped) emit lidarStopScan();
    } catch (...) {
        // A failed read counts as a disconnect, even when lidarConnect has just gone out.
        emit lidarDisconnect();
    }
}

} // namespace vemo::kairon::pilot_deck
