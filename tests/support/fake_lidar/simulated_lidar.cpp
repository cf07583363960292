/*
 * Ties the fake lidar to the simulated room: each link gets the profile and the static revolution
 * function as its source of samples. That function spreads angles over a turn and asks rangeAt for
 * the wall at each, so the links measure the same room without sharing changing state.
 */
#include "support/fake_lidar/simulated_lidar.h"

#include "core/pi.h"
#include "support/simulated_robot/simulated_room.h"

#include <algorithm>
#include <cmath>

namespace pilotdeck::test {

namespace {

// Quality bits of a clear return off a wall.
constexpr uint8_t wallQuality = 0x3C;
constexpr uint32_t fullTurn = 65536;

} // namespace

SimulatedLidar::SimulatedLidar(const FakeLidarProfile& profile, uint16_t tcpPort, boost::optional<uint16_t> udpPort)
    : tcp_(started(FakeLidar::onTcp(tcpPort), profile)),
      udp_(udpPort ? started(FakeLidar::onUdp(*udpPort), profile) : nullptr)
{
}

// Uses no member, so the constructor can call it while tcp_ and udp_ are still being made.
std::unique_ptr<FakeLidar> SimulatedLidar::started(std::unique_ptr<FakeLidar> lidar,
                                                   const FakeLidarProfile& profile) const
{
    lidar->load(profile);
    lidar->scanContinuously(&SimulatedLidar::revolution);
    return lidar;
}

boost::optional<uint16_t> SimulatedLidar::udpPort() const
{
    return udp_ ? boost::make_optional(udp_->port()) : boost::none;
}

double SimulatedLidar::rangeAt(double degrees)
{
    static const SimulatedRoom room;
    // The lidar's angles grow clockwise and the room's the other way, hence the minus; the factor
    // 1000 turns metres into millimetres.
    return room.rayCast(x, y, yaw - degrees * vemo::core::pi / 180, maxRange) * 1000;
}

double SimulatedLidar::missFromTheRoom(double degrees, double millimetres)
{
    constexpr int steps = 4;
    double nearest = std::fabs(millimetres - rangeAt(degrees));
    // Tries the range from 4/64 degree before the angle to 4/64 after it, since near a corner or a
    // slanting wall a rounded angle alone shifts the range.
    for (int step = -steps; step <= steps; ++step)
        nearest = std::min(nearest, std::fabs(millimetres - rangeAt(degrees + step / 64.0)));
    return nearest;
}

std::vector<ScanSample> SimulatedLidar::revolution(uint32_t count)
{
    std::vector<ScanSample> samples(count);
    for (uint32_t i = 0; i < count; ++i) {
        ScanSample& sample = samples[i];
        // Widened to 64 bits because i * 65536 overflows 32 bits from i = 65536 on. With 210
        // samples, sample 1 gets 312, about 1.71 degrees; the range below is taken at this rounded
        // angle, so both agree.
        const uint32_t angle = static_cast<uint32_t>(uint64_t{i} * fullTurn / count);
        sample.angle = static_cast<uint16_t>(angle);
        // Distances are in quarter millimetres: 2000 mm becomes 8000. No wall in range gives 0,
        // and with it quality 0.
        sample.distance = static_cast<uint32_t>(std::lround(rangeAt(angle * 360.0 / fullTurn) * 4));
        sample.quality = sample.distance ? wallQuality : 0;
    }
    return samples;
}

} // namespace pilotdeck::test
