// Robot clients connected to the fake robots, for client tests and benchmarks.
// Test thread.
#pragma once

#include "robot_platforms/detail/kairon_https_client.h"
#include "robot_platforms/detail/kairon_tcp_client.h"
#include "support/fake_rest_robot.h"
#include "support/fake_robot.h"

#include <boost/shared_ptr.hpp>

namespace pilotdeck::test {

// Blocks until the connection is up; throws std::runtime_error when it fails.
boost::shared_ptr<vemo::robot_platforms::detail::KaironTcpClient> connectedClient(FakeRobot& robot);
// The same, to a robot on this port of 127.0.0.1.
boost::shared_ptr<vemo::robot_platforms::detail::KaironTcpClient> connectedClient(uint16_t port);
// Connected to the robot's address and port; throws std::runtime_error when the
// address is refused.
boost::shared_ptr<vemo::robot_platforms::detail::KaironHttpsClient> connectedRestClient(FakeRestRobot& robot);

} // namespace pilotdeck::test
