// A TCP robot client connected to the fake robot, for client tests and
// benchmarks. Test thread.
#pragma once

#include "robot_platforms/detail/kairon_tcp_client.h"
#include "support/fake_robot.h"

#include <boost/shared_ptr.hpp>

namespace pilotdeck::test {

// Blocks until the connection is up; throws std::runtime_error when it fails.
boost::shared_ptr<vemo::robot_platforms::detail::KaironTcpClient> connectedClient(FakeRobot& robot);

} // namespace pilotdeck::test
