// One lidar's status and scan as signals for a Qt Quick scene: on every tick
// the scan frequency and the points as a dot string (none once the link is
// lost); on every status change connect, disconnect, loss, scan start or stop. The settings signals are emitted
// by the notifier's owner. GUI thread; the lidar must outlive the notifier.
#pragma once

#include "framegrabber/lidar/i_lidar.h"

#include <QObject>
#include <QString>

namespace vemo::kairon::pilot_deck {

class LidarDataNotifier : public QObject {
    Q_OBJECT
public:
    LidarDataNotifier(QObject* parent, int intervalMs, ILidar* lidar);
    ~LidarDataNotifier() override;

public slots:
    void onLidarStatusChanged();

signals:
    void scanSpeedChanged(float speedInHz);
    void scanDotsChanged(const QString& strOfDots);
    void scanDisplayChanged(int sampleDuration);
    void setRange(float range);
    void setDistance4TimeDisplay(bool isDistance4TimeDisplay);
    void setShowLaserBeam(bool isShowLaserBeam);
    void setShowBlindZone(bool isShowBlindZone);
    void resetScanCenter();
    void lidarConnect();
    void lidarDisconnect();
    void lidarStartScan(int sampleDuration);
    void lidarStopScan();
    // The link was lost: the scene shows no rate from now on.
    void lidarLost();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    int timerId_ = 0;
    ILidar* lidar_;
};

} // namespace vemo::kairon::pilot_deck
