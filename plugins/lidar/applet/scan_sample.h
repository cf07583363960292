// The one sample record of the driver stack, whatever scan format produced it.
// It is also the wire layout of the samples inside a 0x83 frame, so it is
// packed and read from or written to bytes field by field, little-endian.
#pragma once

#include <cstdint>

namespace kx::applet::kxlidar::drv {

#pragma pack(push, 1)
struct kxlidar_response_measurement_node_hq_t {
    // 16384 = 90 degrees.
    uint16_t angle;
    // Quarter millimetres; 0 = no return.
    uint32_t distance;
    // The two low bits are clear.
    uint8_t quality;
    // Bit 0: first sample of a new revolution.
    uint8_t flag;
};
#pragma pack(pop)

static_assert(sizeof(kxlidar_response_measurement_node_hq_t) == 8, "the sample record is its 8-byte wire layout");

using ScanSample = kxlidar_response_measurement_node_hq_t;

constexpr uint32_t sampleRecordSize = 8;
// Quality of a computed sample that has a return.
constexpr uint8_t computedQuality = 0xBC;

inline ScanSample readSample(const uint8_t* bytes)
{
    ScanSample sample;
    sample.angle = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    sample.distance = static_cast<uint32_t>(bytes[2]) | (static_cast<uint32_t>(bytes[3]) << 8) |
                      (static_cast<uint32_t>(bytes[4]) << 16) | (static_cast<uint32_t>(bytes[5]) << 24);
    sample.quality = bytes[6];
    sample.flag = bytes[7];
    return sample;
}

inline void writeSample(const ScanSample& sample, uint8_t* bytes)
{
    bytes[0] = static_cast<uint8_t>(sample.angle);
    bytes[1] = static_cast<uint8_t>(sample.angle >> 8);
    for (int i = 0; i < 4; ++i) bytes[2 + i] = static_cast<uint8_t>(sample.distance >> (8 * i));
    bytes[6] = sample.quality;
    bytes[7] = sample.flag;
}

// The sample angle of an angle in 1/64 degree, brought once into 0..359.98 degrees.
inline uint16_t sampleAngle(int32_t q6)
{
    if (q6 < 0) {
        q6 += 23040;
    } else if (q6 >= 23040) {
        q6 -= 23040;
    }
    return static_cast<uint16_t>((q6 * 256) / 90);
}

// A sample computed from a capsule.
inline ScanSample computedSample(int32_t q6, uint32_t distance, bool start)
{
    ScanSample sample;
    sample.angle = sampleAngle(q6);
    sample.distance = distance;
    sample.quality = distance != 0 ? computedQuality : 0;
    sample.flag = start ? 1 : 0;
    return sample;
}

} // namespace kx::applet::kxlidar::drv
