// The answer records of the lidar driver, each read from the answer's bytes
// field by field, little-endian; and the scan mode record the driver fills.
#pragma once

#include "lidar/applet/le_bytes.h"

#include <cstdint>
#include <string>

namespace kx::applet::kxlidar::drv {

// Answer 0x04.
struct DeviceInfo {
    static constexpr uint32_t size = 20;
    uint8_t model = 0;
    // Major in the high byte, minor in the low byte.
    uint16_t firmwareVersion = 0;
    uint8_t hardwareVersion = 0;
    uint8_t serialNumber[16] = {};

    // The family nibble: above 5, the lidar answers configuration keys.
    uint8_t modelMajor() const { return model >> 4; }
    static DeviceInfo read(const uint8_t* bytes);
};

// Answer 0x06.
struct HealthInfo {
    static constexpr uint32_t size = 3;
    uint8_t status = 0;
    uint16_t errorCode = 0;
};

// Answer 0x15, microseconds per sample.
struct SampleDurations {
    static constexpr uint32_t size = 4;
    uint16_t standard = 0;
    uint16_t express = 0;
};

// Answer 0x18, copied unchanged: version word, two bytes, three NUL-padded texts.
struct ExtendedInfo {
    static constexpr uint32_t size = 36;
    uint8_t bytes[size] = {};
};

// Given to setIpConfig; all zero selects DHCP.
struct IpConfig {
    uint32_t address = 0;
    uint32_t mask = 0;
    uint32_t gateway = 0;
};

struct ScanMode {
    static constexpr uint32_t maxNameSize = 64;
    uint16_t id = 0;
    float usPerSample = 0;
    // Metres.
    float maxDistance = 0;
    // 0x81 standard nodes, 0x82 express, 0x84 ultra, 0x85 dense capsules.
    uint8_t answerType = 0;
    std::string name;
};

inline DeviceInfo DeviceInfo::read(const uint8_t* bytes)
{
    DeviceInfo info;
    info.model = bytes[0];
    info.firmwareVersion = readWord(bytes + 1);
    info.hardwareVersion = bytes[3];
    for (int i = 0; i < 16; ++i) info.serialNumber[i] = bytes[4 + i];
    return info;
}

} // namespace kx::applet::kxlidar::drv
