// A lidar for user-interface tests: every value is a field the test sets,
// every action is journalled ("connect", "startScan", "setScanMode 2") and
// moves the status as a lidar would. GUI thread.
#pragma once

#include "framegrabber/lidar/i_lidar.h"
#include "framegrabber/lidar/i_lidar_link_report.h"

#include <string>
#include <vector>

namespace pilotdeck::test {

// Status is the one piece of state the actions share: isConnected() is derived from it, and
// connect(), startScan() and stopScan() consult that before moving it through setStatus(). The
// remaining fields are independent of each other, so a test can set up combinations that do not
// agree.
class ScriptedLidar : public vemo::kairon::pilot_deck::ILidar, public vemo::kairon::pilot_deck::ILidarLinkReport {
public:
    QString name = "127.0.0.1:20108";
    QString model = "A2R4 (34)";
    int type = linkTcp;
    // Assigning this directly changes what the getters report but emits nothing; use setStatus()
    // when listeners have to notice.
    int status = statusDisconnected;
    // When false, connect() still journals the attempt but returns false and leaves the status
    // alone.
    bool connectWorks = true;
    bool ipConfigWorks = true;
    bool motorControl = true;
    std::vector<vemo::kairon::pilot_deck::LidarScanMode> modes;
    uint16_t currentMode = 0;
    std::vector<vemo::kairon::pilot_deck::LidarScanPoint> points;
    float frequency = 0;
    float typicalRange = 12;
    QString macAddress;
    QString serialNumber = "0123456789ABCDEF";
    int minMotorSpeed = 0;
    int maxMotorSpeed = 1023;
    int defaultMotorSpeed = 600;
    vemo::kairon::pilot_deck::LidarLinkFailure failure;
    // Entries are added before the status changes, so a slot run directly by the signal already
    // finds the action here. Nothing in this class empties it.
    std::vector<std::string> journal;

    // Stores before emitting, so a directly connected slot that calls getStatus() reads the new
    // value. It emits even if the value is unchanged.
    void setStatus(int value)
    {
        status = value;
        emit sigLidarStatusChanged();
    }

    QString getName() override { return name; }
    int getType() override { return type; }
    int getStatus() override { return status; }
    int getHealthStatus() override { return healthGood; }
    // Scanning and scan-stopped count as connected too; just the two statuses named here do not.
    bool isConnected() override { return status != statusDisconnected && status != statusLinkLost; }
    QString getModel() override { return model; }
    QString getSerialNumber() override { return serialNumber; }
    QString getFirmwareVersion() override { return "1.29"; }
    QString getFirmwareBuildTime() override { return "Jan  5 2026 10:00:00"; }
    QString getHardwareVersion() override { return "7"; }
    QString getMacAddress() override { return macAddress; }
    vemo::kairon::pilot_deck::LidarSpareRecord1 getSpareRecord1() override { return {}; }
    vemo::kairon::pilot_deck::LidarSpareRecord2 getSpareRecord2() override { return {}; }
    vemo::kairon::pilot_deck::LidarSpareRecord3 getSpareRecord3() override { return {}; }
    bool getSpareFlag() override { return false; }
    bool isMotorControlSupported() override { return motorControl; }
    bool probe() override { return true; }
    bool connect() override
    {
        journal.push_back("connect");
        // A repeated connect() on a scanning lidar returns true and keeps it scanning, with no
        // signal.
        if (connectWorks && !isConnected()) setStatus(statusConnected);
        return connectWorks;
    }
    void disconnect() override
    {
        journal.push_back("disconnect");
        setStatus(statusDisconnected);
    }
    bool isAvailable() override { return true; }
    bool setOptionFlag(bool) override { return true; }
    bool setForceScan(bool force) override
    {
        forceScan = force;
        return true;
    }
    bool getOptionFlag() override { return false; }
    bool isForceScan() override { return forceScan; }
    void startScan() override
    {
        journal.push_back("startScan");
        // Without a connection the call is journalled but changes no status.
        if (isConnected()) setStatus(statusScanning);
    }
    void stopScan() override
    {
        journal.push_back("stopScan");
        // Ends in statusScanStopped, not statusConnected, even if no scan was running.
        if (isConnected()) setStatus(statusScanStopped);
    }
    void reset() override { journal.push_back("reset"); }
    int getMinMotorSpeed() override { return minMotorSpeed; }
    int getMaxMotorSpeed() override { return maxMotorSpeed; }
    int getDefaultMotorSpeed() override { return defaultMotorSpeed; }
    // The speed lives on only in the journal, as "setMotorSpeed 600" for 600, and is not clamped
    // to the minimum and maximum above.
    void setMotorSpeed(int value) override { journal.push_back("setMotorSpeed " + std::to_string(value)); }
    float getScanFrequency() override { return frequency; }
    int getSampleDuration() override { return 250; }
    std::vector<vemo::kairon::pilot_deck::LidarScanPoint> getScanPoints() override { return points; }
    uint16_t getCurrentScanMode() override { return currentMode; }
    // The mode is not checked against modes, and no signal is emitted. A uint16_t promotes to int,
    // so 2 is journalled as the digits "setScanMode 2".
    void setScanMode(uint16_t mode) override
    {
        journal.push_back("setScanMode " + std::to_string(mode));
        currentMode = mode;
    }
    std::vector<vemo::kairon::pilot_deck::LidarScanMode> getScanModes() override { return modes; }
    int getOptionValue() override { return 0; }
    void setOptionValue(int) override {}
    float getTypicalRange() override { return typicalRange; }
    // The configuration passed in is neither kept nor journalled; the result comes from
    // ipConfigWorks alone.
    bool setIpConfig(const vemo::kairon::pilot_deck::LidarIpConfig&) override { return ipConfigWorks; }
    vemo::kairon::pilot_deck::LidarLinkFailure linkFailure() override { return failure; }

private:
    bool forceScan = false;
};

} // namespace pilotdeck::test
