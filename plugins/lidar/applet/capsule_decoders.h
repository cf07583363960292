// The arithmetic of the three capsule formats: each turns the previous capsule
// P and the next capsule N (whose start angle closes P's span) into P's
// samples. Capsules are the raw bytes, little-endian: sync nibbles and checksum
// in bytes 0-1, the start angle word in bytes 2-3 (bits 0-14 in 1/64 degree,
// bit 15 new scan), the cabins from byte 4. Pure functions; any thread.
#pragma once

#include "lidar/applet/le_bytes.h"
#include "lidar/applet/scan_sample.h"

#include <cstdint>

namespace kx::applet::kxlidar::drv {

constexpr uint32_t expressCapsuleSize = 84;
constexpr uint32_t denseCapsuleSize = 84;
constexpr uint32_t ultraCapsuleSize = 132;
constexpr uint32_t expressCapsuleSamples = 32;
constexpr uint32_t denseCapsuleSamples = 40;
constexpr uint32_t ultraCapsuleSamples = 96;
constexpr uint16_t newScanBit = 0x8000;

constexpr uint32_t ultraParamsSize = 15;
// What an ultra lidar that does not answer 0x79 is taken to use (U = 24832, E = 7464).
constexpr uint8_t defaultUltraParams[ultraParamsSize] = {0x00, 0x00, 0x61, 0x00, 0x00, 0x00, 0xA0, 0x00,
                                                         0x00, 0x19, 0x00, 0x04, 0x00, 0x28, 0x1D};

inline uint16_t capsuleStartWord(const uint8_t* capsule)
{
    return readWord(capsule + 2);
}

// ((byte 1 << 4) | low nibble of byte 0) against the xor of bytes 2 to the end.
bool capsuleChecksumOk(const uint8_t* capsule, uint32_t length);

// 32 samples, each a start sample when it wraps past 0 degrees.
void decodeExpressCapsule(const uint8_t* previous, const uint8_t* next, ScanSample* out);

// False, and nothing decoded, when the span from P to N is wider than a
// revolution at the sample duration allows (a gap in the stream); the gate is
// skipped when the duration gives no rate. Otherwise 40 samples whose flag
// marks a start: a wrap not directly after another start (previousStart
// carries that across capsules).
bool decodeDenseCapsule(const uint8_t* previous, const uint8_t* next, uint64_t sampleDurationUs,
                        bool& previousStart, ScanSample* out);

// E of the ultra parameters, in 180/16384 degree.
int16_t ultraAngleParam(const uint8_t* params);
// K = truncate(sin(E x pi / 16384) x U x 4), held within 32 bits.
int32_t ultraDistanceConstant(const uint8_t* params);
// 96 samples, three per cabin; the predictions of the last cabin read N's first.
void decodeUltraCapsule(const uint8_t* previous, const uint8_t* next, int32_t distanceConstant, int16_t angleParam,
                        ScanSample* out);

} // namespace kx::applet::kxlidar::drv
