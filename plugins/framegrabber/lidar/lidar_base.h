// The lidars driven directly with the lidar protocol, over a serial port, TCP,
// UDP or USB: owns the driver while connected, fetches each completed
// revolution on the status task of the connection, turns samples into scan points, reads
// the device information and carries out scan start, stop, reset and motor
// control. The link classes only open and release their link.
//
// Threads: the GUI thread (actions, getters), the two tasks, and the link's
// receive thread, which on link loss only marks the lidar lost and tells the
// manager. The device lock (recursive) guards the driver and the device
// fields; the data lock guards points and scan frequency; order: device lock,
// then data lock.
#pragma once

#include "framegrabber/lidar/lidar_device_info.h"
#include "framegrabber/lidar/lidar_task_base.h"

#include "lidar/applet/kx_lidar.h"
#include "lidar/applet/kx_lidar_protocol.h"
#include "lidar/applet/scan_sample.h"
#include "system/util/other_protocol_bound.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>

namespace vemo::kairon::pilot_deck {

class LidarBase : public LidarTaskBase {
    Q_OBJECT
public:
    using KXLidar = kx::applet::kxlidar::drv::KXLidar;
    using ScanSample = kx::applet::kxlidar::drv::ScanSample;

    static constexpr uint32_t revolutionCapacity = 8192;
    static constexpr std::chrono::milliseconds stopPause{100};
    static constexpr std::chrono::milliseconds motorPause{500};
    static constexpr int defaultMotorSpeed = 600;

    LidarBase(LidarTaskHostPtr host, int linkType);
    ~LidarBase() override;

    int getType() override { return linkType_; }
    int getHealthStatus() override;
    QString getModel() override;
    QString getSerialNumber() override;
    QString getFirmwareVersion() override;
    QString getFirmwareBuildTime() override;
    QString getHardwareVersion() override;
    QString getMacAddress() override;
    LidarSpareRecord1 getSpareRecord1() override { return {}; }
    LidarSpareRecord2 getSpareRecord2() override { return {}; }
    LidarSpareRecord3 getSpareRecord3() override { return {}; }
    bool getSpareFlag() override { return false; }
    bool isMotorControlSupported() override;
    bool probe() override;
    bool setOptionFlag(bool flag) override;
    bool setForceScan(bool force) override;
    bool getOptionFlag() override;
    bool isForceScan() override;
    void startScan() override;
    void stopScan() override;
    void reset() override;
    int getMinMotorSpeed() override;
    int getMaxMotorSpeed() override;
    int getDefaultMotorSpeed() override { return defaultMotorSpeed; }
    void setMotorSpeed(int value) override;
    float getScanFrequency() override;
    int getSampleDuration() override;
    std::vector<LidarScanPoint> getScanPoints() override;
    uint16_t getCurrentScanMode() override;
    void setScanMode(uint16_t mode) override;
    std::vector<LidarScanMode> getScanModes() override;
    int getOptionValue() override;
    void setOptionValue(int value) override;
    float getTypicalRange() override;
    bool setIpConfig(const LidarIpConfig& config) override;

    // Answers the driver dropped as noise while open; 0 without a driver.
    uint64_t refusedAnswers();

    // Bytes of no lidar answer after which a peer is named another protocol:
    // the robot connection's bound.
    static constexpr uint64_t otherProtocolBound = vemo::system::util::otherProtocolByteBound;
    // How long a probe whose first request heard nothing may be listened on
    // afterwards for the peer to speak or hang up before it is called silent;
    // 0: not at all. The device information's 60 ms wait misses what a loaded
    // peer says.
    void setVerdictWait(std::chrono::milliseconds wait);
    // After a failed probe: its link is still open, the verdict wait is set and the peer said nothing yet.
    bool awaitsVerdict();
    // After a failed probe: while it awaits its verdict, waits within the
    // verdict wait until the link is lost, a lidar answers late, the bound's
    // bytes came or stop is set, and names the failure again; then closes the
    // device. The probe's failure. Pauses under the device lock: never on the GUI thread.
    LidarLinkFailure listenForVerdict(const std::atomic<bool>& stop);

    // Opens the link and creates the driver; true at once when already open.
    bool openDevice() override;
    // Stops a running stream, deletes the driver and releases the link,
    // whatever the status; status 0 with the signal unless the link was lost.
    bool closeDevice() override;

signals:
    // Delivered directly on the status task; the buffer lives during the call.
    void scanDataChanged(const kx::applet::kxlidar::drv::kxlidar_response_measurement_node_hq_t* buffer,
                         size_t count);

protected slots:
    void onScanDataChanged(const kx::applet::kxlidar::drv::kxlidar_response_measurement_node_hq_t* buffer,
                           size_t count);

protected:
    void updateStatus() override;
    // Opens the link: the channel to drive, owned by the link class, or null
    // (with nothing left open and the failure set). Device lock held.
    virtual kx::net::Channel* openLink() = 0;
    // Releases channel and link; called from a thread other than the channel's. Device lock held.
    virtual void releaseLink() = 0;
    // Subscribes the link-loss handler to the channel's event 4.
    void watchLinkLoss(kx::net::Channel& channel);
    // Why the link went; asked on the receive thread while the link is still held.
    virtual LidarLinkFailure lostLinkFailure() { return {LidarLinkFailure::failed, {}}; }
    kx::applet::kxlidar::net::KXLidarProtocol& protocol() { return protocol_; }
    std::recursive_mutex& deviceLock() { return deviceLock_; }

private:
    bool readDeviceInfo();
    // Why a probe's open link gave no device information: bytes of another
    // protocol, or none; a lost link said why already. Takes the device lock.
    void nameProbeFailure();
    // Health check before a scan; false ends the start.
    bool checkHealth();
    void sendStop();
    int onLinkEvent(uint32_t id, kx::net::MessageEvents& source, kx::net::MessagePtr& message);
    // Receive thread (or the opening one): marks the lidar lost and tells the
    // manager, never waiting for the tasks.
    void loseLink(const kx::net::Channel& link);
    // Bytes came on the link and none made an answer the driver took: the
    // peer speaks another protocol. Any thread.
    bool heardOtherProtocol(const kx::net::Channel& link) const;
    // Before the driver: the driver and the link's channel use it.
    kx::applet::kxlidar::net::KXLidarProtocol protocol_;
    std::mutex dataLock_;
    std::recursive_mutex deviceLock_;
    std::unique_ptr<KXLidar> driver_;
    kx::net::Channel* link_ = nullptr;
    // The answers the driver had taken when the link last opened.
    std::atomic<uint64_t> takenAtOpen_{0};
    std::chrono::milliseconds verdictWait_{0};
    LidarDeviceInfo device_;
    bool optionFlag_ = false;
    bool forceScan_ = false;
    const int linkType_;
    int health_ = healthUnknown;
    uint16_t selectedMode_ = 0;
    uint16_t currentMode_ = 0;
    LidarScanMode currentModeRecord_;
    int optionValue_ = 0;
    std::vector<LidarScanPoint> points_;
    float scanFrequency_ = 0;
};

} // namespace vemo::kairon::pilot_deck
