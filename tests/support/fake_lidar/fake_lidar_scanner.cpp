/*
 * Keeps the state of one endless scan and hands out its bytes when asked, with the time always
 * passed in by the caller. start picks a mode and makes the first revolution due at once; due
 * encodes one revolution and sets the time of the next; nextDue tells the caller how long it may
 * wait. The motor's speed and the mode's time per sample together decide how many samples a
 * revolution has. Nothing here locks, so calls must stay on one thread.
 */
#include "support/fake_lidar/fake_lidar_scanner.h"

#include <algorithm>

namespace pilotdeck::test {

namespace {

using kx::applet::kxlidar::drv::ScanDecoder;

constexpr uint8_t codeExpressScan = 0x82;
constexpr float builtInMaxDistance = 16;

// Samples of the smallest whole block of the format: a node, a capsule or a frame.
uint32_t samplesPerBlock(uint8_t answerType)
{
    using namespace kx::applet::kxlidar::drv;
    switch (answerType) {
    case ScanDecoder::answerExpressCapsules:
        return expressCapsuleSamples;
    case ScanDecoder::answerDenseCapsules:
        return denseCapsuleSamples;
    case ScanDecoder::answerUltraCapsules:
        return ultraCapsuleSamples;
    case ScanDecoder::answerSampleFrames:
        return ScanDecoder::frameSamples;
    default:
        return 1;
    }
}

} // namespace

// mode_ copies standard_, so standard_ must stay declared before it in the class: members are
// initialised in that order.
FakeLidarScanner::FakeLidarScanner(Revolution revolution, const FakeLidarProfile& profile)
    : revolution_(std::move(revolution)),
      modes_(profile.modes),
      standard_{0, float(profile.standardUs), builtInMaxDistance, ScanDecoder::answerStandardNodes, "Standard"},
      express_{1, float(profile.expressUs), builtInMaxDistance, ScanDecoder::answerExpressCapsules, "Express"},
      mode_(standard_)
{
}

// The first match in the profile's order wins, and ultra capsules are passed over for an express
// start. Without a match a built-in mode stands in, so the result is never null.
const FakeLidarMode* FakeLidarScanner::modeOfType(bool standard) const
{
    const auto found = std::find_if(modes_.begin(), modes_.end(), [standard](const FakeLidarMode& mode) {
        if (standard) return mode.answerType == ScanDecoder::answerStandardNodes;
        return mode.answerType != ScanDecoder::answerStandardNodes &&
               mode.answerType != ScanDecoder::answerUltraCapsules;
    });
    if (found != modes_.end()) return &*found;
    return standard ? &standard_ : &express_;
}

const FakeLidarMode* FakeLidarScanner::modeWithId(uint16_t id) const
{
    const auto found =
        std::find_if(modes_.begin(), modes_.end(), [id](const FakeLidarMode& mode) { return mode.id == id; });
    return found == modes_.end() ? nullptr : &*found;
}

bool FakeLidarScanner::start(uint8_t code, const Bytes& payload, Clock::time_point now)
{
    // An express start without payload counts as naming 0, which picks the express mode even where
    // a mode has the id 0.
    const uint8_t named = code == codeExpressScan && !payload.empty() ? payload[0] : 0;
    const FakeLidarMode* mode = code != codeExpressScan ? modeOfType(true)
                                : named == 0           ? modeOfType(false)
                                                       : modeWithId(named);
    // Left before any state changes, so a running scan goes on undisturbed.
    if (!mode) return false;
    mode_ = *mode;
    scanning_ = true;
    // Set on a restart too, so the new scan begins with its own answer header.
    first_ = true;
    next_ = now;
    return true;
}

void FakeLidarScanner::stop()
{
    scanning_ = false;
}

void FakeLidarScanner::reset()
{
    stop();
    rpm_ = defaultRpm;
}

void FakeLidarScanner::setMotor(uint16_t rpm)
{
    rpm_ = rpm;
}

uint32_t FakeLidarScanner::samplesPerRevolution() const
{
    const uint32_t block = samplesPerBlock(mode_.answerType);
    // Keeps the division below from a zero divisor; one block is the least a revolution can hold.
    if (rpm_ == 0 || mode_.usPerSample <= 0) return block;
    // 60e6 is the microseconds in a minute: at 600 rpm and 476 us a sample, 60e6 / 285600 gives
    // 210.08, so 210 standard nodes. Larger blocks round down to whole ones.
    const double samples = 60e6 / (double(rpm_) * mode_.usPerSample);
    return std::max<uint32_t>(block, static_cast<uint32_t>(samples / block) * block);
}

FakeLidarScanner::Clock::time_point FakeLidarScanner::nextDue() const
{
    // A standing motor leaves next_ alone, so once it turns again a time already past is due at
    // once.
    return scanning_ && rpm_ > 0 ? next_ : Clock::time_point::max();
}

FakeLidarScanner::Bytes FakeLidarScanner::due(Clock::time_point now)
{
    if (now < nextDue()) return {};
    const uint32_t count = samplesPerRevolution();
    std::vector<ScanSample> samples = revolution_(count);
    // The flag marks where a revolution begins, so it is set on the first sample and cleared on
    // the rest.
    for (size_t i = 0; i < samples.size(); ++i) samples[i].flag = i == 0 ? 1 : 0;
    Bytes bytes = encodeKeptRevolution(mode_.answerType, samples, first_);
    first_ = false;
    // One turn takes as long as the lidar measures its samples.
    next_ = now + std::chrono::duration_cast<Clock::duration>(
                      std::chrono::duration<double, std::micro>(double(count) * mode_.usPerSample));
    return bytes;
}

} // namespace pilotdeck::test
