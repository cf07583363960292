// A lidar standing in the simulated robot's room (SimulatedRoom), for the fake
// lidar executable and the tests that reach it through the frame grabber: the
// one fake lidar with a model's profile on 127.0.0.1 TCP and, when asked, UDP
// too (each link a lidar of its own), scanning the room's walls from where it
// stands while a scan runs. Its fake lidars' server threads serve it.
#pragma once

#include "support/fake_lidar/fake_lidar.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace pilotdeck::test {

class SimulatedLidar {
public:
    // Where it stands: in the room's large part, facing east; metres and radians.
    static constexpr double x = -2, y = 1.5, yaw = 0;
    // Metres; every wall of the room is nearer.
    static constexpr double maxRange = 12;

    // Port 0: an ephemeral one. Throws std::runtime_error naming the address
    // that cannot be had.
    SimulatedLidar(const FakeLidarProfile& profile, uint16_t tcpPort,
                   boost::optional<uint16_t> udpPort = boost::none);

    uint16_t tcpPort() const { return tcp_->port(); }
    boost::optional<uint16_t> udpPort() const;
    FakeLidar& tcp() const { return *tcp_; }
    // Only when a UDP port was asked for.
    FakeLidar& udp() const { return *udp_; }

    // The range to the room's walls at the angle, in degrees clockwise from
    // the heading (the way the lidar turns); millimetres, 0 when none is in range.
    static double rangeAt(double degrees);
    // How far a range measured at the angle is from the room's, the nearest
    // within the steps of 1/64 degree the scan formats round angles to.
    static double missFromTheRoom(double degrees, double millimetres);
    // count samples evenly round from straight ahead, as the lidar measures them.
    static std::vector<ScanSample> revolution(uint32_t count);

private:
    std::unique_ptr<FakeLidar> started(std::unique_ptr<FakeLidar> lidar, const FakeLidarProfile& profile) const;

    std::unique_ptr<FakeLidar> tcp_;
    std::unique_ptr<FakeLidar> udp_;
};

} // namespace pilotdeck::test
