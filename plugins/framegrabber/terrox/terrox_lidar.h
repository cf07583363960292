// The networked mapping lidar as one more lidar: its scans come through the
// robot SDK's core platform, its identity (read once, by the probe) from the
// device's web service. The status task fetches each laser scan outside the
// data lock and swaps the points in under it, so readers never wait on a
// request; a failed request marks the lidar lost and ends the connection.
//
// Threads: the GUI thread (actions, getters, probe), the work and status
// tasks on the manager's threads. Platform requests run only on the tasks
// (and the probe, before any task exists).
#pragma once

#include "framegrabber/lidar/lidar_task_base.h"
#include "framegrabber/terrox/terrox_web_settings.h"

#include "robot_platforms/kairon_core_platform.h"
#include "system/util/logger.h"

#include <mutex>

namespace vemo::features::system_resource {
struct LaserPoint;
}

namespace vemo::kairon::pilot_deck {

class TerroxLidar : public LidarTaskBase {
    Q_OBJECT
public:
    // A dead device must not hold the GUI thread during a probe.
    static constexpr int platformConnectTimeoutMs = 3000;

    TerroxLidar(const QString& host, int port, LidarTaskHostPtr manager, terrox::WebSettings settings);
    ~TerroxLidar() override;

    QString getName() override;
    int getType() override { return linkMapping; }
    int getHealthStatus() override { return healthGood; }
    QString getModel() override;
    QString getSerialNumber() override;
    QString getFirmwareVersion() override;
    QString getFirmwareBuildTime() override;
    QString getHardwareVersion() override;
    QString getMacAddress() override { return {}; }
    LidarSpareRecord1 getSpareRecord1() override { return {}; }
    LidarSpareRecord2 getSpareRecord2() override { return {}; }
    LidarSpareRecord3 getSpareRecord3() override { return {}; }
    bool getSpareFlag() override { return false; }
    bool isMotorControlSupported() override { return false; }
    bool probe() override;
    bool isAvailable() override { return true; }
    bool setOptionFlag(bool) override { return false; }
    bool setForceScan(bool) override { return false; }
    bool getOptionFlag() override { return true; }
    bool isForceScan() override { return false; }
    void startScan() override;
    void stopScan() override;
    void reset() override;
    int getMinMotorSpeed() override { return 0; }
    int getMaxMotorSpeed() override { return 0; }
    int getDefaultMotorSpeed() override { return 0; }
    void setMotorSpeed(int) override {}
    float getScanFrequency() override;
    int getSampleDuration() override;
    std::vector<LidarScanPoint> getScanPoints() override;
    uint16_t getCurrentScanMode() override { return 0; }
    void setScanMode(uint16_t) override {}
    std::vector<LidarScanMode> getScanModes() override;
    int getOptionValue() override { return 0; }
    void setOptionValue(int) override {}
    float getTypicalRange() override;
    bool setIpConfig(const LidarIpConfig&) override { return false; }

    // The token of the last login; empty before one.
    std::string token() const;

    // Degrees (the device turns the other way, into 0..360) and millimetres.
    static LidarScanPoint scanPointOf(const features::system_resource::LaserPoint& point);

protected:
    bool openDevice() override;
    // A lost platform stays at status 1; the handle goes all the same.
    bool closeDevice() override;
    void updateStatus() override;

private:
    void fetchStatus();
    // Logs the exception in flight, marks the lidar lost and ends the connection.
    void requestFailed(const system::util::Logger& log);
    template <class T>
    T locked(const T& field) const
    {
        std::lock_guard<std::mutex> guard(deviceLock_);
        return field;
    }

    const QString host_;
    const int port_;
    const terrox::WebSettings settings_;
    // Guards the identity texts and the platform handle.
    mutable std::mutex deviceLock_;
    robot_platforms::KaironCorePlatform platform_;
    std::string token_;
    QString name_;
    QString serialNumber_;
    QString model_;
    QString firmwareVersion_;
    QString build_;
    QString hardware_;
    std::vector<LidarScanMode> scanModes_;
    float typicalRange_ = 0;
    int sampleDuration_ = 0;
    std::mutex dataLock_;
    std::vector<LidarScanPoint> points_;
    float scanFrequency_ = 0;
};

} // namespace vemo::kairon::pilot_deck
