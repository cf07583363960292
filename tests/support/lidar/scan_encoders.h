// Encoders of the lidar's scan answers, the counterpart of the driver's scan
// decoders: the fake lidar streams with them and the decoder tests build
// their streams with them. Each format is encoded from a list of samples
// (angles and distances; start flags come from the angles where the format
// derives them), or from its raw fields where a test needs exact bytes.
// Header-only; pure functions.
#pragma once

#include "lidar/applet/capsule_decoders.h"
#include "lidar/applet/scan_decoder.h"
#include "lidar/applet/scan_sample.h"

#include <boost/crc.hpp>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace pilotdeck::test {

using ScanBytes = std::vector<uint8_t>;
using kx::applet::kxlidar::drv::ScanSample;

// The parts one after another, as they arrive on the wire.
inline ScanBytes concat(std::initializer_list<ScanBytes> parts)
{
    ScanBytes all;
    for (const ScanBytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

namespace scan_encoding {

inline void putWord(ScanBytes& bytes, uint32_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

inline void putLong(ScanBytes& bytes, uint32_t value)
{
    putWord(bytes, value & 0xFFFF);
    putWord(bytes, value >> 16);
}

// A sample angle (16384 = 90 degrees) in 1/64 degree, rounded up so that the
// decoders' truncating conversion gives the angle back or the next one above.
inline uint32_t angleQ6(uint16_t angle)
{
    return (static_cast<uint32_t>(angle) * 90 + 255) / 256;
}

} // namespace scan_encoding

// The answer header: A5 5A, the length word (bit 30 for a stream), the type.
inline ScanBytes encodeAnswerHeader(uint8_t type, uint32_t payloadLength, bool repeated)
{
    ScanBytes bytes = {0xA5, 0x5A};
    scan_encoding::putLong(bytes, (payloadLength & 0x3FFF) | (repeated ? 1u << 30 : 0));
    bytes.push_back(type);
    return bytes;
}

// One 5-byte standard node (answer 0x81).
inline ScanBytes encodeStandardNode(const ScanSample& sample)
{
    const uint8_t start = sample.flag & 1;
    ScanBytes bytes = {static_cast<uint8_t>((sample.quality & 0xFC) | start | ((start ^ 1) << 1))};
    scan_encoding::putWord(bytes, (scan_encoding::angleQ6(sample.angle) << 1) | 1);
    scan_encoding::putWord(bytes, std::min<uint32_t>(uint32_t{sample.distance}, 0xFFFF));
    return bytes;
}

inline ScanBytes encodeStandardNodes(const std::vector<ScanSample>& samples)
{
    ScanBytes bytes;
    for (const ScanSample& sample : samples) {
        const ScanBytes node = encodeStandardNode(sample);
        bytes.insert(bytes.end(), node.begin(), node.end());
    }
    return bytes;
}

// A 781-byte sample frame (answer 0x83) of 96 records, unused ones zero;
// the CRC-32 covers bytes 0-776 and three zero bytes.
inline ScanBytes encodeSampleFrame(const ScanSample* samples, uint32_t count)
{
    using kx::applet::kxlidar::drv::ScanDecoder;
    ScanBytes bytes(ScanDecoder::frameSize, 0);
    bytes[0] = 0xA5;
    for (uint32_t i = 0; i < std::min(count, ScanDecoder::frameSamples); ++i) {
        kx::applet::kxlidar::drv::writeSample(samples[i], &bytes[9 + 8 * i]);
    }
    boost::crc_32_type crc;
    crc.process_bytes(bytes.data(), 777);
    const uint8_t padding[3] = {0, 0, 0};
    crc.process_bytes(padding, sizeof padding);
    const uint32_t sum = crc.checksum();
    for (int i = 0; i < 4; ++i) bytes[777 + i] = static_cast<uint8_t>(sum >> (8 * i));
    return bytes;
}

inline ScanBytes encodeSampleFrames(const std::vector<ScanSample>& samples)
{
    ScanBytes bytes;
    for (size_t at = 0; at < samples.size(); at += 96) {
        const ScanBytes frame =
            encodeSampleFrame(samples.data() + at, static_cast<uint32_t>(std::min<size_t>(96, samples.size() - at)));
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    return bytes;
}

// A capsule from its cabin bytes: sync nibbles, checksum and start angle word.
inline ScanBytes encodeCapsule(uint32_t startQ6, bool newScan, const ScanBytes& cabins)
{
    ScanBytes bytes = {0, 0};
    scan_encoding::putWord(bytes, (startQ6 & 0x7FFF) | (newScan ? kx::applet::kxlidar::drv::newScanBit : 0));
    bytes.insert(bytes.end(), cabins.begin(), cabins.end());
    uint8_t sum = 0;
    for (size_t i = 2; i < bytes.size(); ++i) sum ^= bytes[i];
    bytes[0] = static_cast<uint8_t>(0xA0 | (sum & 0x0F));
    bytes[1] = static_cast<uint8_t>(0x50 | (sum >> 4));
    return bytes;
}

struct ExpressCabin {
    // Quarter millimetres; the two low bits are not sent.
    uint16_t distance1;
    uint16_t distance2;
    // 1/8 degree, 0 to 63, subtracted from each sample's angle.
    uint8_t offset1;
    uint8_t offset2;
};

inline ScanBytes encodeExpressCabins(const std::vector<ExpressCabin>& cabins)
{
    ScanBytes bytes;
    for (const ExpressCabin& cabin : cabins) {
        scan_encoding::putWord(bytes, (cabin.distance1 & 0xFFFC) | ((cabin.offset1 >> 4) & 3));
        scan_encoding::putWord(bytes, (cabin.distance2 & 0xFFFC) | ((cabin.offset2 >> 4) & 3));
        bytes.push_back(static_cast<uint8_t>((cabin.offset1 & 0x0F) | ((cabin.offset2 & 0x0F) << 4)));
    }
    return bytes;
}

// A dense capsule's 40 distances, in millimetres.
inline ScanBytes encodeDenseCabins(const std::vector<uint16_t>& millimetres)
{
    ScanBytes bytes;
    for (uint16_t value : millimetres) scan_encoding::putWord(bytes, value);
    return bytes;
}

// One ultra cabin: a 12-bit major value and two signed 10-bit predictions
// (-512 and 511 mean no return).
inline uint32_t encodeUltraCabin(uint32_t major, int32_t first, int32_t second)
{
    return (major & 0xFFF) | ((static_cast<uint32_t>(first) & 0x3FF) << 12) |
           ((static_cast<uint32_t>(second) & 0x3FF) << 22);
}

inline ScanBytes encodeUltraCabins(const std::vector<uint32_t>& cabins)
{
    ScanBytes bytes;
    for (uint32_t cabin : cabins) scan_encoding::putLong(bytes, cabin);
    return bytes;
}

namespace scan_encoding {

struct UltraRow {
    uint32_t threshold;
    uint32_t shift;
    uint32_t base;
};
constexpr UltraRow ultraRows[] = {{3328, 4, 16384}, {1792, 3, 4096}, {1280, 2, 2048}, {512, 1, 512}, {0, 0, 0}};

// The major value whose decoding comes nearest below millimetres, and its decoding.
inline uint32_t ultraMajor(uint32_t millimetres, int32_t& value, int32_t& scale)
{
    for (const UltraRow& row : ultraRows) {
        if (millimetres < row.base) continue;
        const uint32_t major = std::min<uint32_t>(((millimetres - row.base) >> row.shift) + row.threshold, 4095);
        value = static_cast<int32_t>(((major - row.threshold) << row.shift) + row.base);
        scale = static_cast<int32_t>(row.shift);
        return major;
    }
    value = 0;
    scale = 0;
    return 0;
}

inline int32_t ultraPrediction(uint32_t millimetres, int32_t from, int32_t scale)
{
    if (millimetres == 0) return 511;
    const int32_t step = (static_cast<int32_t>(millimetres) - from) / (1 << scale);
    return std::max(-511, std::min(510, step));
}

} // namespace scan_encoding

// Where a run of capsules stands in the stream.
struct CapsuleRun {
    // Its first capsule has the new-scan bit: the stream's first run.
    bool opensScan = true;
    // A last capsule closes the run's span. Without, the next run's first
    // capsule does: a lidar that keeps scanning sends one revolution after
    // another, each starting where the one before started.
    bool closed = true;
};

// A stream of capsules (type 0x82, 0x85 or 0x84) carrying the samples' angles
// and distances: each capsule starts at its first sample's angle, the first
// has the new-scan bit, and a last capsule closes the span of the one before
// (the decoders need the next capsule's start angle). Samples past the last
// whole capsule are left out.
inline ScanBytes encodeCapsules(uint8_t type, const std::vector<ScanSample>& samples, CapsuleRun run = {})
{
    using namespace kx::applet::kxlidar::drv;
    using namespace scan_encoding;
    const uint32_t perCapsule = type == ScanDecoder::answerExpressCapsules ? expressCapsuleSamples
                                : type == ScanDecoder::answerDenseCapsules ? denseCapsuleSamples
                                                                           : ultraCapsuleSamples;
    const size_t capsules = samples.size() / perCapsule;
    std::vector<uint32_t> starts;
    for (size_t c = 0; c < capsules; ++c) starts.push_back(angleQ6(samples[c * perCapsule].angle));
    if (capsules == 0) return {};
    const uint32_t last = starts.back();
    const uint32_t step = capsules > 1 ? (starts[capsules - 1] + 23040 - starts[capsules - 2]) % 23040 : 64;
    starts.push_back((last + step) % 23040);

    auto cabinsOf = [&](size_t c) {
        const ScanSample* group = samples.data() + c * perCapsule;
        if (c == capsules) return ScanBytes(type == ScanDecoder::answerUltraCapsules ? 128 : 80, 0);
        if (type == ScanDecoder::answerExpressCapsules) {
            std::vector<ExpressCabin> cabins;
            for (uint32_t i = 0; i < 32; i += 2) {
                const auto clamped = [](uint32_t distance) {
                    return static_cast<uint16_t>(std::min<uint32_t>(distance, 0xFFFC));
                };
                cabins.push_back({clamped(group[i].distance), clamped(group[i + 1].distance), 0, 0});
            }
            return encodeExpressCabins(cabins);
        }
        if (type == ScanDecoder::answerDenseCapsules) {
            std::vector<uint16_t> millimetres;
            for (uint32_t i = 0; i < 40; ++i) {
                const uint32_t mm = group[i].distance / 4;
                millimetres.push_back(static_cast<uint16_t>(std::min<uint32_t>(mm, 0xFFFF)));
            }
            return encodeDenseCabins(millimetres);
        }
        // Ultra: the majors first, since each cabin's second prediction reads the next major.
        int32_t values[33] = {};
        int32_t scales[33] = {};
        uint32_t majors[33] = {};
        for (uint32_t h = 0; h < 33; ++h) {
            const uint32_t mm = h < 32 ? group[3 * h].distance / 4
                                : c + 1 < capsules ? group[perCapsule].distance / 4
                                : run.closed       ? 0
                                                   : samples[0].distance / 4;
            majors[h] = ultraMajor(mm, values[h], scales[h]);
        }
        std::vector<uint32_t> cabins;
        for (uint32_t h = 0; h < 32; ++h) {
            const bool fromNext = values[h] == 0 && values[h + 1] != 0;
            const int32_t first = ultraPrediction(group[3 * h + 1].distance / 4, fromNext ? values[h + 1] : values[h],
                                                  fromNext ? scales[h + 1] : scales[h]);
            const int32_t second = ultraPrediction(group[3 * h + 2].distance / 4, values[h + 1], scales[h + 1]);
            cabins.push_back(encodeUltraCabin(majors[h], first, second));
        }
        return encodeUltraCabins(cabins);
    };

    ScanBytes bytes;
    for (size_t c = 0; c < capsules + (run.closed ? 1 : 0); ++c) {
        const ScanBytes capsule = encodeCapsule(starts[c], c == 0 && run.opensScan, cabinsOf(c));
        bytes.insert(bytes.end(), capsule.begin(), capsule.end());
    }
    return bytes;
}

// The payload length of one answer of the scan format.
inline uint32_t scanAnswerSize(uint8_t type)
{
    using namespace kx::applet::kxlidar::drv;
    switch (type) {
    case ScanDecoder::answerStandardNodes:
        return 5;
    case ScanDecoder::answerSampleFrames:
        return ScanDecoder::frameSize;
    case ScanDecoder::answerUltraCapsules:
        return ultraCapsuleSize;
    default:
        return expressCapsuleSize;
    }
}

// The samples in the format of the answer type, as payloads with no header.
inline ScanBytes encodeScanPayloads(uint8_t type, const std::vector<ScanSample>& samples, CapsuleRun run = {})
{
    using kx::applet::kxlidar::drv::ScanDecoder;
    return type == ScanDecoder::answerStandardNodes ? encodeStandardNodes(samples)
           : type == ScanDecoder::answerSampleFrames ? encodeSampleFrames(samples)
                                                     : encodeCapsules(type, samples, run);
}

// What a lidar streams after a scan start: one repeated-answer header, then
// the samples in the format of the answer type.
inline ScanBytes encodeScanStream(uint8_t type, const std::vector<ScanSample>& samples)
{
    const ScanBytes payloads = encodeScanPayloads(type, samples);
    ScanBytes bytes = encodeAnswerHeader(type, scanAnswerSize(type), true);
    bytes.insert(bytes.end(), payloads.begin(), payloads.end());
    return bytes;
}

// One revolution of a lidar that keeps scanning: after the header when it is
// the first, and with no closing capsule, as the next revolution follows.
inline ScanBytes encodeKeptRevolution(uint8_t type, const std::vector<ScanSample>& samples, bool first)
{
    const ScanBytes payloads = encodeScanPayloads(type, samples, {first, false});
    if (!first) return payloads;
    ScanBytes bytes = encodeAnswerHeader(type, scanAnswerSize(type), true);
    bytes.insert(bytes.end(), payloads.begin(), payloads.end());
    return bytes;
}

} // namespace pilotdeck::test
