// What a fake lidar says about itself: its device information, health,
// extended information, motor support and scan modes, turned into the
// scripted answers of the fake (FakeLidar::load). Plain values.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pilotdeck::test {

struct FakeLidarMode {
    uint16_t id = 0;
    float usPerSample = 0;
    // Metres.
    float maxDistance = 0;
    uint8_t answerType = 0x81;
    std::string name;
};

struct FakeLidarProfile {
    uint8_t model = 0x61;
    // Major in the high byte: 0x011D is 1.29.
    uint16_t firmware = 0x011D;
    uint8_t hardware = 7;
    std::array<uint8_t, 16> serial = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x71,
                                      0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9};
    // 0 good, 1 warning, 2 error.
    uint8_t health = 0;
    // Without, the 0x5A request gets no answer.
    bool extendedInfo = true;
    uint32_t extendedVersion = (1u << 24) | (29u << 16) | 7;
    std::string t1 = "rel";
    std::string t2 = "2024-05-01";
    std::string t3 = "12:30:00";
    bool motorSupport = true;
    uint16_t standardUs = 476;
    uint16_t expressUs = 238;
    // Answered through configuration keys; ignored by old firmware, which has none.
    std::vector<FakeLidarMode> modes = {{0, 476, 12, 0x81, "Standard"}, {1, 238, 12, 0x82, "Express"},
                                        {2, 125, 16, 0x85, "Dense"}};
    uint16_t typicalMode = 2;
    std::array<uint8_t, 6> mac = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
};

} // namespace pilotdeck::test
