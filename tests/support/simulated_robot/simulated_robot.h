// One robot of the fake robot executable: the one fake robot, on a port of
// 127.0.0.1, scripted as a robot driving round a loop in the SimulatedRoom. It
// answers what a controller asks when it connects and polls: version and
// device information, the pose, a 360-ray laser scan from it, the known area
// and the map cells of the room, battery and health, points of interest,
// virtual walls and the state flags; every other command as unsupported. The replies run on the
// fake robot's thread and read the steady clock there.
#pragma once

#include "support/fake_robot.h"
#include "support/simulated_robot/simulated_room.h"

#include "core/pose.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace pilotdeck::test {

class SimulatedRobot {
public:
    static constexpr int scanRays = 360;
    static constexpr double scanRange = 25;   // metres
    static constexpr float resolution = 0.05f;  // metres per map cell

    // Throws boost::system::system_error when the port cannot be had.
    SimulatedRobot(uint16_t port, const std::string& serial);

    uint16_t port() const { return robot_.port(); }
    // Requests taken since the start, from any thread.
    std::size_t requestCount() const { return robot_.requestCount(); }

private:
    // Where the robot is `seconds` after its start: once round an ellipse in
    // the room's large part every 40 s, facing the way it drives.
    static vemo::core::Pose poseAt(double seconds);
    void script();
    vemo::core::Pose currentPose() const;

    const SimulatedRoom room_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    FakeRobot robot_;  // last: its thread stops before the rest goes
};

} // namespace pilotdeck::test
