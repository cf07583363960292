// What a probe reads from a lidar driven with the lidar protocol: the firmware
// and hardware texts, model name and motor kind, serial number and MAC address,
// and the scan modes with the typical one's range. LidarBase keeps one, reads it
// and answers its getters from it, all under its device lock.
#pragma once

#include "framegrabber/lidar/i_lidar.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kx::applet::kxlidar::drv {
class KXLidar;
} // namespace kx::applet::kxlidar::drv

namespace vemo::kairon::pilot_deck {

struct LidarDeviceInfo {
    using Driver = kx::applet::kxlidar::drv::KXLidar;

    static constexpr uint32_t deviceInfoTimeoutMs = 60;
    // Without configuration support.
    static constexpr float builtInTypicalRange = 16.0f;

    // The requests in order, each field set as its answer comes; false at the
    // first that fails, keeping what came before. typicalMode is set once the
    // modes are listed, also when the typical mode's range then fails.
    bool read(Driver& driver, std::optional<uint16_t>& typicalMode);

    QString serialNumber;
    QString model;
    QString firmwareVersion;
    QString firmwareBuild;
    QString hardwareVersion;
    QString macAddress;
    bool motorControl = false;
    // A LidarModel::MotorKind.
    int motorKind = 0;
    bool configSupport = false;
    std::vector<LidarScanMode> scanModes;
    float typicalRange = 0;

private:
    using DeviceRecord = kx::applet::kxlidar::drv::DeviceInfo;

    void readFirmwareTexts(Driver& driver, const DeviceRecord& record);
    bool readScanModes(Driver& driver, std::optional<uint16_t>& typicalMode);
    void readModelAndMotor(Driver& driver, const DeviceRecord& record);
};

} // namespace vemo::kairon::pilot_deck
