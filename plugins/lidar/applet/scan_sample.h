// The one sample record of the driver stack, whatever scan format produced it.
// It is also the wire layout of the samples inside a 0x83 frame, so it is
// packed and read from or written to bytes field by field, little-endian.
#pragma once

#include "lidar/applet/le_bytes.h"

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
    sample.angle = readWord(bytes);
    sample.distance = readLong(bytes + 2);
    sample.quality = bytes[6];
    sample.flag = bytes[7];
    return sample;
}

inline void writeSample(const ScanSample& sample, uint8_t* bytes)
{
    writeWord(sample.angle, bytes);
    writeLong(sample.distance, bytes + 2);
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
