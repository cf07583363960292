/*
 * Turns pairs of capsules into samples with fixed-point arithmetic. Each decoder spreads the span
 * between the two start angles evenly over its samples and steps a running angle in 1/65536 degree
 * from P's start. Express shifts each angle by an offset from the cabin, dense uses the angle as
 * it is, and ultra computes a correction from the distance and the constant of
 * ultraDistanceConstant. The caller's buffer must hold the format's full sample count.
 */
#include "lidar/applet/capsule_decoders.h"

#include "lidar/applet/le_bytes.h"

#include <cmath>
#include <limits>

namespace kx::applet::kxlidar::drv {

namespace {

// A full turn in 1/65536 degree, the unit of the running angle.
constexpr int32_t turnQ16 = 360 * 65536;
// A full turn in 1/256 degree, the unit of the start angles.
constexpr int32_t turnQ8 = 360 * 256;

// Products of the ultra correction wrap in 32 bits, as the lidar computes them.
int32_t wrap32(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// The mask drops the new scan bit, and 1/64 degree becomes 1/256: 90 degrees is 5760 in the word
// and 23040 here.
int32_t startAngleQ8(const uint8_t* capsule)
{
    return (capsuleStartWord(capsule) & 0x7FFF) * 4;
}

// Span from P's start angle to N's, in 1/256 degree, across 0 degrees too.
int32_t spanQ8(int32_t s0, int32_t s1)
{
    // From 350 to 10 degrees: 2560 - 89600 = -87040, plus a turn of 92160 gives 5120, which is 20
    // degrees.
    int32_t d = s1 - s0;
    if (s0 > s1) d += turnQ8;
    return d;
}

// True when the next step lands less than window past a full turn. At 359.5 degrees with steps of
// 1 degree it lands at 0.5, so this sample is the start. The running angle is never reduced, hence
// the remainder.
bool wraps(int32_t running, int32_t increment, int32_t window)
{
    return (running + increment) % turnQ16 < window;
}

struct UltraValue {
    int32_t value;
    int32_t scale;
};

// Expands a 12-bit distance whose steps grow with range. Each base is where the row below ends, so
// the scale has no jumps: 600 gives (600 - 512) * 2 + 512 = 688 with scale 1. The rows must stay
// in falling order, as the first threshold reached wins.
UltraValue decodeMajor(uint32_t major)
{
    struct Row {
        int32_t threshold;
        int32_t shift;
        int32_t base;
    };
    static constexpr Row rows[] = {{3328, 4, 16384}, {1792, 3, 4096}, {1280, 2, 2048}, {512, 1, 512}, {0, 0, 0}};
    const int32_t v = static_cast<int32_t>(major);
    for (const Row& row : rows) {
        if (v - row.threshold >= 0) return {((v - row.threshold) << row.shift) + row.base, row.shift};
    }
    return {0, 0};
}

// Sign-extends ten bits: 0x3FF is -1 and 0x200 is -512.
int32_t signed10(uint32_t bits)
{
    return bits & 0x200 ? static_cast<int32_t>(bits) - 0x400 : static_cast<int32_t>(bits);
}

// The two ends of the ten-bit range stand for "no prediction".
bool predictionMissing(int32_t prediction)
{
    return prediction == -512 || prediction == 511;
}

// In quarter millimetres. A prediction that would reach below zero is no return.
uint32_t predicted(int32_t prediction, const UltraValue& from)
{
    // The prediction is in steps of its base value's scale: -3 at scale 1 from 688 gives 682 mm,
    // returned as 2728.
    const int32_t millimetres = prediction * (1 << from.scale) + from.value;
    return millimetres > 0 ? static_cast<uint32_t>(millimetres) * 4 : 0;
}

// The result is in 1/65536 degree. The first term is 90 degrees less the angle parameter; the
// second is the arcsine of r / 1024 from its first two series terms, 64r + r³ / 98304, at 57
// degrees per radian (58368 / 1024).
int32_t angleCorrection(int32_t distance, int32_t distanceConstant, int16_t angleParam)
{
    // Below 10 mm a fixed 7.5 degrees is used, which also keeps a zero distance out of the
    // division.
    if (distance < 40) return 491520;
    const int32_t r = distanceConstant / distance;
    const int32_t cubic = wrap32(static_cast<int64_t>(wrap32(static_cast<int64_t>(r) * r)) * r);
    const int32_t term = wrap32(static_cast<int64_t>(cubic / 98304) + static_cast<int64_t>(64) * r);
    return wrap32((8192 - angleParam) * 720 - (wrap32(static_cast<int64_t>(term) * 58368) >> 10));
}

} // namespace

bool capsuleChecksumOk(const uint8_t* capsule, uint32_t length)
{
    // Bytes 0 and 1 carry the checksum itself and stay out of the sum. The cast drops byte 1's
    // high nibble: A3 55 gives 0x53.
    uint8_t sum = 0;
    for (uint32_t i = 2; i < length; ++i) sum ^= capsule[i];
    return static_cast<uint8_t>((capsule[1] << 4) | (capsule[0] & 0x0F)) == sum;
}

void decodeExpressCapsule(const uint8_t* previous, const uint8_t* next, ScanSample* out)
{
    const int32_t s0 = startAngleQ8(previous);
    // The span over 32 samples, in 1/65536 degree: 256 / 32 = 8.
    const int32_t increment = spanQ8(s0, startAngleQ8(next)) * 8;
    int32_t running = s0 * 256;
    for (uint32_t cabin = 0; cabin < 16; ++cabin) {
        const uint8_t* bytes = previous + 4 + cabin * 5;
        const uint16_t words[2] = {readWord(bytes), readWord(bytes + 2)};
        // Each six-bit offset takes its top two bits from the distance word, which is why the
        // distance is masked with 0xFFFC, and its low four from a nibble of the shared fifth byte.
        const int32_t offsets[2] = {((words[0] & 3) << 4) | (bytes[4] & 0x0F), ((words[1] & 3) << 4) | (bytes[4] >> 4)};
        for (int i = 0; i < 2; ++i) {
            const bool start = wraps(running, increment, increment);
            // An offset step is 1/8 degree, 8192 in the running unit; the shift by 10 leaves 1/64
            // degree.
            const int32_t q6 = (running - (offsets[i] << 13)) >> 10;
            *out++ = computedSample(q6, words[i] & 0xFFFCu, start);
            running += increment;
        }
    }
}

bool decodeDenseCapsule(const uint8_t* previous, const uint8_t* next, uint64_t sampleDurationUs,
                        bool& previousStart, ScanSample* out)
{
    const int32_t s0 = startAngleQ8(previous);
    const int32_t d = spanQ8(s0, startAngleQ8(next));
    // At 31 µs the rate is 32258, so the limit is 44 degrees, or 11264 in 1/256 degree. A refusal
    // comes before previousStart is touched.
    const uint64_t rate = sampleDurationUs != 0 ? 1000000 / sampleDurationUs : 0;
    if (rate != 0 && static_cast<int64_t>(d) > static_cast<int64_t>((1440000 / rate) << 8)) return false;
    // A start angle word may claim more than a turn, so the span can be negative: multiplied, not shifted.
    const int32_t increment = d * 256 / 40;
    int32_t running = s0 * 256;
    for (uint32_t i = 0; i < denseCapsuleSamples; ++i) {
        // The window is two steps wide, so two neighbouring samples can pass; previousStart lets
        // only the first count.
        const bool start = wraps(running, increment, 2 * increment) && !previousStart;
        previousStart = start;
        *out++ = computedSample(running >> 10, static_cast<uint32_t>(readWord(previous + 4 + 2 * i)) * 4, start);
        running += increment;
    }
    return true;
}

int16_t ultraAngleParam(const uint8_t* params)
{
    return static_cast<int16_t>(readWord(params + 13));
}

int32_t ultraDistanceConstant(const uint8_t* params)
{
    // The default parameters give a constant of 98361.
    const double u = readLong(params + 1);
    const double k = std::trunc(std::sin(ultraAngleParam(params) * 3.1415926535 / 16384) * u * 4);
    // Parameters come from the lidar: a value out of range must not overflow the conversion.
    if (k >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (k <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(k);
}

void decodeUltraCapsule(const uint8_t* previous, const uint8_t* next, int32_t distanceConstant, int16_t angleParam,
                        ScanSample* out)
{
    const int32_t s0 = startAngleQ8(previous);
    // The span over 96 samples is 256 / 96 = 8 / 3; multiplying first keeps the precision.
    const int32_t increment = spanQ8(s0, startAngleQ8(next)) * 8 / 3;
    int32_t running = s0 * 256;
    for (uint32_t h = 0; h < 32; ++h) {
        const uint32_t cabin = readLong(previous + 4 + 4 * h);
        const uint32_t following = readLong(h < 31 ? previous + 4 + 4 * (h + 1) : next + 4);
        const UltraValue a = decodeMajor(cabin & 0xFFF);
        const UltraValue b = decodeMajor(following & 0xFFF);
        const int32_t first = signed10((cabin >> 12) & 0x3FF);
        const int32_t second = signed10((cabin >> 22) & 0x3FF);
        // The first prediction builds on its own cabin's distance, or on the following one when
        // its own is zero. The second builds on the following one.
        const UltraValue& firstFrom = a.value == 0 && b.value != 0 ? b : a;
        const uint32_t distances[3] = {static_cast<uint32_t>(a.value) * 4,
                                       predictionMissing(first) ? 0 : predicted(first, firstFrom),
                                       predictionMissing(second) ? 0 : predicted(second, b)};
        for (uint32_t distance : distances) {
            const bool start = wraps(running, increment, increment);
            const int32_t correction =
                angleCorrection(static_cast<int32_t>(distance), distanceConstant, angleParam);
            *out++ = computedSample((running - correction) >> 10, distance, start);
            running += increment;
        }
    }
}

} // namespace kx::applet::kxlidar::drv
