// A robot over a socket to the simulated robot, for plug-in tests of a robot
// that keeps what it is sent, freezes or is killed under a request. It records
// the requests it takes. GUI thread.
#pragma once

#include "support/app/robot_over_socket.h"
#include "support/simulated_robot/simulated_robot.h"

#include <string>
#include <utility>

namespace vemo::kairon::pilot_deck::test {

class SimulatedSocketRobot : public RobotOverSocket<pilotdeck::test::SimulatedRobot> {
public:
    // name: as the robot list shows it; the serial when empty.
    explicit SimulatedSocketRobot(const std::string& serial = "FAKE-ROBOT-1", const std::string& name = {},
                                  robot_platforms::kairon::ctrl::ControllerOptions options = {})
        : RobotOverSocket(serial, name.empty() ? serial : name, std::move(options), 0, serial)
    {
        peer().setRecording(true);
    }

    pilotdeck::test::SimulatedRobot& simulated() { return peer(); }
};

} // namespace vemo::kairon::pilot_deck::test
