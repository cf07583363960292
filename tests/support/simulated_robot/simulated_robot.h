// One robot of the fake robot executable: the one fake robot, on a port of
// 127.0.0.1, scripted as a robot with state in the SimulatedRoom. It keeps
// what it is sent (artifacts, maps, settings), drives where motion commands
// send it and laps the room while nothing does, reports its sensors, logs and
// features, and answers every other word of the command table with a result of
// its type (or its own error where the word needs hardware it lacks). The
// replies run on the fake robot's thread and read the clock there.
#pragma once

#include "support/fake_robot.h"
#include "support/simulated_robot/simulated_artifacts.h"
#include "support/simulated_robot/simulated_driving.h"
#include "support/simulated_robot/simulated_logs.h"
#include "support/simulated_robot/simulated_maps.h"
#include "support/simulated_robot/simulated_motion.h"
#include "support/simulated_robot/simulated_room.h"
#include "support/simulated_robot/simulated_sensors.h"
#include "support/simulated_robot/simulated_settings.h"

#include <cstdint>
#include <string>

namespace pilotdeck::test {

class SimulatedRobot {
public:
    // Seconds since the robot started, by the steady clock.
    static SimulatedMotion::Clock steadyClock();

    // Port 0: one the system picks. Throws boost::system::system_error when the
    // port cannot be had.
    SimulatedRobot(uint16_t port, const std::string& serial, SimulatedMotion::Clock clock = steadyClock());

    uint16_t port() const { return robot_.port(); }
    // Requests taken since the start, from any thread.
    std::size_t requestCount() const { return robot_.requestCount(); }

private:
    uint64_t milliseconds() const;

    const SimulatedRoom room_;
    const SimulatedMotion::Clock clock_;
    SimulatedMotion motion_;
    SimulatedArtifacts artifacts_;
    SimulatedMaps maps_;
    SimulatedSettings settings_;
    SimulatedSensors sensors_;
    SimulatedLogs logs_;
    SimulatedDriving driving_;
    FakeRobot robot_;  // last: its thread stops before the rest goes
};

} // namespace pilotdeck::test
