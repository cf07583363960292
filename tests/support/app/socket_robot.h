// A robot over a socket to the one fake robot, which answers its connect
// requests; the test scripts the rest. GUI thread.
#pragma once

#include "support/app/robot_over_socket.h"
#include "support/connect_replies.h"
#include "support/fake_robot.h"

#include <utility>

namespace vemo::kairon::pilot_deck::test {

class SocketRobot : public RobotOverSocket<pilotdeck::test::FakeRobot> {
public:
    explicit SocketRobot(robot_platforms::kairon::ctrl::ControllerOptions options = {})
        : RobotOverSocket("SN-0042", "Robot SN-0042", std::move(options))
    {
        pilotdeck::test::answerConnectRequests(peer());
    }

    pilotdeck::test::FakeRobot& fake() { return peer(); }
    const pilotdeck::test::FakeRobot& fake() const { return peer(); }
};

} // namespace vemo::kairon::pilot_deck::test
