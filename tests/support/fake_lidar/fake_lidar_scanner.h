// The scanning of a fake lidar that keeps scanning, as a real one does: a scan
// start picks the mode it names, the motor turns at the speed it was last
// sent, and from the start until a stop or reset the lidar streams one
// revolution after another of what it measures, in the mode's format, each
// when the motor has turned once more. The fake lidar's server thread only.
#pragma once

#include "support/fake_lidar/fake_lidar_profile.h"
#include "support/lidar/scan_encoders.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace pilotdeck::test {

class FakeLidarScanner {
public:
    using Clock = std::chrono::steady_clock;
    using Bytes = std::vector<uint8_t>;
    // What the lidar measures in one revolution of count samples, evenly round
    // from angle 0 (straight ahead) in its direction of rotation.
    using Revolution = std::function<std::vector<ScanSample>(uint32_t count)>;
    // A motor that nobody set turns at this speed, as the host's default.
    static constexpr uint16_t defaultRpm = 600;

    FakeLidarScanner(Revolution revolution, const FakeLidarProfile& profile);

    // A scan start request (0x20 or 0x21: the standard mode; 0x82: the mode
    // its first payload byte names, or with 0 the express mode, the one a
    // lidar starts for a zero working mode). False when the lidar has no such
    // mode; it then keeps on as before.
    bool start(uint8_t code, const Bytes& payload, Clock::time_point now);
    void stop();
    // A reset: the scan stops and the motor comes back to its default speed.
    void reset();
    // The value of a motor command (0xF0 power or 0xA8 speed), taken as
    // revolutions per minute; at 0 the motor stands and nothing is streamed.
    void setMotor(uint16_t rpm);

    // What is due by now: right after a start the answer header and the first
    // revolution, then each further revolution once its turn has passed; empty
    // when nothing is.
    Bytes due(Clock::time_point now);
    // When due will next give bytes; Clock::time_point::max() when it will not.
    Clock::time_point nextDue() const;
    bool scanning() const { return scanning_; }
    const FakeLidarMode& mode() const { return mode_; }
    // Samples in one revolution of the running mode at the motor's speed: a
    // whole number of the format's capsules or frames, at least one.
    uint32_t samplesPerRevolution() const;

private:
    const FakeLidarMode* modeOfType(bool standard) const;
    const FakeLidarMode* modeWithId(uint16_t id) const;

    const Revolution revolution_;
    std::vector<FakeLidarMode> modes_;
    // A lidar without configuration keys offers these two.
    FakeLidarMode standard_;
    FakeLidarMode express_;
    FakeLidarMode mode_;
    bool scanning_ = false;
    bool first_ = true;
    uint16_t rpm_ = defaultRpm;
    Clock::time_point next_;
};

} // namespace pilotdeck::test
