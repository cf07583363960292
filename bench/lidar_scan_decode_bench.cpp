// Lidar scan decoding: for each scan format, a pre-built repeated-answer
// stream fed in 1 KiB chunks through the protocol decoder and the driver's
// scan decoder into the double buffer, against a plain loop that frames the
// same stream, checks it and turns it into the same sample records in a
// reused array, without locks, events or the buffer. The capsule arithmetic
// is the driver's own pure functions in both, so the ratio shows what the
// driver stack adds around it.
#include "lidar/applet/kx_lidar_protocol.h"
#include "lidar/applet/scan_decoder.h"

#include "support/lidar/scan_encoders.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <boost/crc.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace drv = kx::applet::kxlidar::drv;
using drv::ScanDecoder;
using drv::ScanSample;
using kx::applet::kxlidar::net::KXLidarProtocol;
using kx::net::MessageEvents;
using kx::net::MessagePtr;
using pilotdeck::test::ScanBytes;

constexpr size_t chunk = 1024;
constexpr uint32_t revolutions = 20;
// 20 revolutions of 2880 samples make 57600 samples for each format.
constexpr uint32_t samplesPerRevolution = 2880;

std::vector<ScanSample> samples()
{
    std::vector<ScanSample> all;
    for (uint32_t i = 0; i < revolutions * samplesPerRevolution; ++i) {
        const uint32_t step = i % samplesPerRevolution;
        ScanSample s;
        // A full turn is 65536 units, so step 1440 becomes 32768, half a turn. The product stays
        // within 32 bits, and the last step gives 65513, which still fits the 16-bit angle.
        s.angle = static_cast<uint16_t>(step * 65536 / samplesPerRevolution);
        // Distances run from 4000 to 7996 in steps of 4, and are never zero.
        s.distance = 4000 + 4 * (step % 1000);
        // The two low bits are clear, so the value survives the 0xFC mask that the standard
        // format's decoding applies.
        s.quality = 0x3C;
        s.flag = step == 0;
        all.push_back(s);
    }
    return all;
}

// Encodes a format's stream on first use and keeps it. References into a std::map stay valid when
// other entries are added, so callers may hold on to the result. Both benchmarks of a format call
// this before their timing loops and so read the same bytes.
const ScanBytes& stream(uint8_t type)
{
    static std::map<uint8_t, ScanBytes> streams;
    auto found = streams.find(type);
    if (found != streams.end()) return found->second;
    return streams.emplace(type, pilotdeck::test::encodeScanStream(type, samples())).first->second;
}

// Connects the protocol decoder to the scan decoder: each decoded answer goes straight on with its
// type, data and length. The lock, event and event source are declared before the decoder because
// its constructor takes them, and members are built in declaration order.
struct Driver {
    int onAnswer(uint32_t, MessageEvents&, MessagePtr& answer)
    {
        decoder.decodeAnswer(answer->type(), answer->data(), answer->length());
        return 0;
    }
    kx::sync::BinaryLock lock;
    kx::sync::Event scanData;
    MessageEvents events;
    ScanDecoder decoder{lock, scanData, events};
};

void lidar_decode(benchmark::State& state, uint8_t type)
{
    KXLidarProtocol protocol;
    Driver driver;
    // Done once ahead of the timing loop, just as the reference works out its own distance
    // constant before it starts.
    driver.decoder.computeUltraDistanceConstant();
    protocol.subscribe(new kx::ev::EventHandler<Driver, MessagePtr&>(KXLidarProtocol::messageDecoded, &driver,
                                                                     &Driver::onAnswer));
    const ScanBytes& bytes = stream(type);
    std::vector<ScanSample> grabbed(ScanDecoder::capacity);
    uint32_t count = 0;
    for (auto _ : state) {
        // Both stages start afresh on each pass, because the stream begins again with its header
        // and its first revolution.
        protocol.resetLocked();
        driver.decoder.resetForScan(true);
        for (size_t at = 0; at < bytes.size(); at += chunk) {
            protocol.decode(bytes.data(), static_cast<uint32_t>(at),
                            static_cast<uint32_t>(std::min(chunk, bytes.size() - at)));
        }
        // The count goes in as the room available in grabbed and is read afterwards as the number
        // of samples received, so it has to be set again before each grab.
        count = ScanDecoder::capacity;
        driver.decoder.grabScanData(grabbed.data(), count);
    }
    // Looks at the last pass only: at least 2780 of the 2880 samples must have come through.
    if (count < samplesPerRevolution - 100) state.SkipWithError("no revolution came through");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The reference's sink: samples into one reused array.
struct Samples {
    std::vector<ScanSample> array = std::vector<ScanSample>(ScanDecoder::capacity);
    uint32_t count = 0;
    // Keeps the latest revolution. A flagged sample resets the count before it is stored, so it
    // lands at index 0 and overwrites the revolution before it; samples beyond the array's
    // capacity are dropped.
    void push(const ScanSample* samples, uint32_t n)
    {
        for (uint32_t i = 0; i < n; ++i) {
            if (samples[i].flag & 1) count = 0;
            if (count < array.size()) array[count++] = samples[i];
        }
    }
};

// Collects one node, capsule or frame at a time in current, checks it and decodes it. Nodes and
// frames stand alone. A capsule is decoded together with the one before it, so the first capsule
// of a pass yields no samples.
void reference_decode(benchmark::State& state, uint8_t type)
{
    const ScanBytes& bytes = stream(type);
    const uint32_t size = pilotdeck::test::scanAnswerSize(type);
    const int32_t distanceConstant = drv::ultraDistanceConstant(drv::defaultUltraParams);
    const int16_t angleParam = drv::ultraAngleParam(drv::defaultUltraParams);
    Samples out;
    std::vector<uint8_t> current(size);
    std::vector<uint8_t> previous(size);
    // Shared by the capsule and frame formats, so ultraCapsuleSamples must not be smaller than the
    // other capsules' sample counts or the 96 samples of a frame.
    ScanSample decoded[drv::ultraCapsuleSamples];
    for (auto _ : state) {
        out.count = 0;
        size_t index = 0;
        bool havePrevious = false;
        bool previousStart = false;
        // Past the one answer header, chunk by chunk as the channel reads.
        for (size_t at = 7; at < bytes.size(); at += chunk) {
            const size_t end = std::min(at + chunk, bytes.size());
            for (size_t i = at; i < end; ++i) {
                const uint8_t byte = bytes[i];
                if (type == ScanDecoder::answerStandardNodes) {
                    // The two lowest bits of a node's first byte must differ: 0x3D and 0x3E can
                    // start a node, 0x3C and 0x3F are skipped.
                    if (index == 0 && (byte & 1) == ((byte >> 1) & 1)) continue;
                    // The second byte must have its lowest bit set. If not, both bytes are given
                    // up and the search resumes with the next one.
                    if (index == 1 && !(byte & 1)) {
                        index = 0;
                        continue;
                    }
                    current[index++] = byte;
                    if (index < 5) continue;
                    index = 0;
                    ScanSample s;
                    s.angle = drv::sampleAngle(drv::readWord(&current[1]) >> 1);
                    s.distance = drv::readWord(&current[3]);
                    // The mask removes the two start bits: a first byte of 0x3D gives quality 0x3C
                    // and flag 1, while 0x3E gives the same quality and flag 0.
                    s.quality = current[0] & 0xFC;
                    s.flag = current[0] & 1;
                    out.push(&s, 1);
                    continue;
                }
                // Only the first byte is tested here: frames need exactly 0xA5, capsules a high
                // nibble of 0xA, so 0xA3 passes. A false start is left to the checksum to reject.
                if (index == 0 && (type == ScanDecoder::answerSampleFrames ? byte != 0xA5 : (byte >> 4) != 0xA)) {
                    continue;
                }
                current[index++] = byte;
                if (index < size) continue;
                index = 0;
                if (type == ScanDecoder::answerSampleFrames) {
                    boost::crc_32_type crc;
                    // The checksum covers the 9 leading bytes and 96 samples of 8 bytes, 777 in
                    // all. Three zero bytes pad that to 780, a multiple of four; they are fed in
                    // separately because the stored checksum itself begins at offset 777.
                    crc.process_bytes(current.data(), 777);
                    const uint8_t padding[3] = {0, 0, 0};
                    crc.process_bytes(padding, 3);
                    if (crc.checksum() != drv::readLong(&current[777])) continue;
                    for (uint32_t s = 0; s < 96; ++s) decoded[s] = drv::readSample(&current[9 + 8 * s]);
                    out.push(decoded, 96);
                    continue;
                }
                // A capsule that fails its checksum is dropped before it can become half of a
                // pair.
                if (!drv::capsuleChecksumOk(current.data(), size)) continue;
                if (havePrevious) {
                    if (type == ScanDecoder::answerExpressCapsules) {
                        drv::decodeExpressCapsule(previous.data(), current.data(), decoded);
                        out.push(decoded, drv::expressCapsuleSamples);
                    } else if (type == ScanDecoder::answerUltraCapsules) {
                        drv::decodeUltraCapsule(previous.data(), current.data(), distanceConstant, angleParam,
                                                decoded);
                        out.push(decoded, drv::ultraCapsuleSamples);
                    } else if (drv::decodeDenseCapsule(previous.data(), current.data(), 476, previousStart, decoded)) {
                        out.push(decoded, drv::denseCapsuleSamples);
                    }
                }
                // Swapping avoids copying the capsule. Both buffers hold size bytes, and the old
                // contents now in current are overwritten from index 0.
                previous.swap(current);
                havePrevious = true;
            }
        }
        benchmark::DoNotOptimize(out.array.data());
    }
    // Guards against timing a loop that decoded nothing; the count is what the last pass left of
    // its final revolution.
    if (out.count == 0) state.SkipWithError("no samples");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    const std::pair<const char*, uint8_t> formats[] = {
        {"standard", ScanDecoder::answerStandardNodes}, {"express", ScanDecoder::answerExpressCapsules},
        {"dense", ScanDecoder::answerDenseCapsules},    {"ultra", ScanDecoder::answerUltraCapsules},
        {"frames", ScanDecoder::answerSampleFrames}};
    std::vector<pilotdeck::bench::Ratio> ratios;
    for (const auto& format : formats) {
        const std::string subject = std::string("lidar_decode_") + format.first;
        const std::string reference = std::string("reference_decode_") + format.first;
        // The format's type is bound as the extra argument of the benchmark function. Registration
        // has to come before runWithRatios, and the names built here are the ones the ratio refers
        // to.
        benchmark::RegisterBenchmark(subject.c_str(), lidar_decode, format.second)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(reference.c_str(), reference_decode, format.second)
            ->Unit(benchmark::kMicrosecond);
        // Standard nodes, the format with the most hand-offs per byte, are held to half the plain loop's speed.
        const std::string goal = format.second == ScanDecoder::answerStandardNodes ? " (goal >= 0.5)" : "";
        // The goal is only text in the label here, as in "lidar_decode_standard vs
        // reference_decode_standard (goal >= 0.5)"; the other formats get a label without one.
        ratios.push_back({subject, reference, subject + " vs " + reference + goal});
    }
    return pilotdeck::bench::runWithRatios(argc, argv, ratios);
}
