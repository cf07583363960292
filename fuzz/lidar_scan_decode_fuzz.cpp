// The driver's scan decoders over arbitrary answers: the input is a run of
// answers, each one byte choosing the answer type (and now and then a sample
// duration or a reset), one byte of length and that many payload bytes. They
// must not crash and must never publish more than 8192 samples in a
// revolution, through the event or through grabScanData.
#include "lidar/applet/scan_decoder.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using kx::applet::kxlidar::drv::ScanDecoder;
using kx::applet::kxlidar::drv::ScanSample;
using kx::net::MessageEvents;
using kx::net::MessagePtr;

constexpr uint8_t answerTypes[] = {
    ScanDecoder::answerStandardNodes, ScanDecoder::answerExpressCapsules, ScanDecoder::answerSampleFrames,
    ScanDecoder::answerUltraCapsules, ScanDecoder::answerDenseCapsules,   ScanDecoder::answerWords,
    ScanDecoder::answerRecord6,       ScanDecoder::answerRecord400};
constexpr uint64_t sampleDurations[] = {0, 1, 476, 1000000, 2000000};

struct Revolutions {
    int onRevolution(uint32_t, MessageEvents&, MessagePtr& message)
    {
        if (message->length() > ScanDecoder::capacity * 8) std::abort();
        return 0;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kx::sync::BinaryLock lock;
    kx::sync::Event scanData;
    MessageEvents events;
    Revolutions revolutions;
    events.subscribe(new kx::ev::EventHandler<Revolutions, MessagePtr&>(ScanDecoder::revolutionCompleted,
                                                                        &revolutions, &Revolutions::onRevolution));
    ScanDecoder decoder(lock, scanData, events);
    decoder.computeUltraDistanceConstant();
    std::vector<ScanSample> grabbed(ScanDecoder::capacity + 1);

    size_t at = 0;
    while (at + 2 <= size) {
        const uint8_t choice = data[at];
        const size_t length = std::min<size_t>(data[at + 1] * 4u, size - at - 2);
        at += 2;
        if (choice & 0x80) decoder.setSampleDuration(sampleDurations[(choice >> 3) % 5]);
        if (choice & 0x40) decoder.resetForScan(choice & 0x20);
        decoder.decodeAnswer(answerTypes[choice & 7], data + at, static_cast<uint32_t>(length));
        at += length;
        uint32_t count = static_cast<uint32_t>(grabbed.size());
        if (decoder.grabScanData(grabbed.data(), count) == kx::ResultOk && count > ScanDecoder::capacity) std::abort();
    }
    return 0;
}
