// One lidar, whatever link reaches it: what the frame grabber's panel, scan
// views, dialogs and lidar manager use. Getters may be called from any thread;
// sigLidarStatusChanged is emitted from whichever thread changed the status,
// so user-interface receivers connect queued.
#pragma once

#include "lidar/applet/kx_lidar_records.h"
#include "framegrabber/lidar/lidar_scan_point.h"

#include <QObject>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

using LidarScanMode = kx::applet::kxlidar::drv::ScanMode;
using LidarIpConfig = kx::applet::kxlidar::drv::IpConfig;

// Reserved records of the interface; zero-filled, no caller reads them.
struct LidarSpareRecord1 {
    int value = 0;
    bool flag = false;
};
struct LidarSpareRecord2 {
    int32_t values[6] = {};
};
struct LidarSpareRecord3 {
    int32_t values[3] = {};
};

class ILidar : public QObject {
    Q_OBJECT
public:
    enum LinkType : int { linkSerial = 0, linkTcp = 1, linkUsb = 2, linkMapping = 3, linkUdp = 4 };
    // Statuses 0 and 1 count as not connected.
    enum Status : int { statusDisconnected = 0, statusLinkLost = 1, statusConnected = 2, statusScanning = 3,
                        statusScanStopped = 4 };
    enum Health : int { healthUnknown = 0, healthGood = 1, healthWarning = 2, healthError = 3 };

    ~ILidar() override = default;

    virtual QString getName() = 0;
    virtual int getType() = 0;
    virtual int getStatus() = 0;
    virtual int getHealthStatus() = 0;
    virtual bool isConnected() = 0;
    virtual QString getModel() = 0;
    virtual QString getSerialNumber() = 0;
    virtual QString getFirmwareVersion() = 0;
    virtual QString getFirmwareBuildTime() = 0;
    virtual QString getHardwareVersion() = 0;
    virtual QString getMacAddress() = 0;
    virtual LidarSpareRecord1 getSpareRecord1() = 0;
    virtual LidarSpareRecord2 getSpareRecord2() = 0;
    virtual LidarSpareRecord3 getSpareRecord3() = 0;
    virtual bool getSpareFlag() = 0;
    virtual bool isMotorControlSupported() = 0;
    // Opens the device, reads its information and closes it again.
    virtual bool probe() = 0;
    // True once the connection runs; false when it could not be opened.
    virtual bool connect() = 0;
    virtual void disconnect() = 0;
    virtual bool isAvailable() = 0;
    virtual bool setOptionFlag(bool flag) = 0;
    virtual bool setForceScan(bool force) = 0;
    virtual bool getOptionFlag() = 0;
    virtual bool isForceScan() = 0;
    virtual void startScan() = 0;
    virtual void stopScan() = 0;
    virtual void reset() = 0;
    virtual int getMinMotorSpeed() = 0;
    virtual int getMaxMotorSpeed() = 0;
    virtual int getDefaultMotorSpeed() = 0;
    virtual void setMotorSpeed(int value) = 0;
    virtual float getScanFrequency() = 0;
    virtual int getSampleDuration() = 0;
    virtual std::vector<LidarScanPoint> getScanPoints() = 0;
    virtual uint16_t getCurrentScanMode() = 0;
    virtual void setScanMode(uint16_t mode) = 0;
    virtual std::vector<LidarScanMode> getScanModes() = 0;
    virtual int getOptionValue() = 0;
    virtual void setOptionValue(int value) = 0;
    virtual float getTypicalRange() = 0;
    virtual bool setIpConfig(const LidarIpConfig& config) = 0;

signals:
    void sigLidarStatusChanged();
};

using LidarPtr = boost::shared_ptr<ILidar>;

} // namespace vemo::kairon::pilot_deck

// Rows of the lidars panel carry their lidar in a variant.
Q_DECLARE_METATYPE(vemo::kairon::pilot_deck::LidarPtr)
