/*
 * Creates real clients and connects them to fake robots, throwing on failure so that a test gets
 * only a client whose connect succeeded.
 */
#include "support/connected_client.h"

#include "support/future_within.h"

#include <future>
#include <stdexcept>

namespace pilotdeck::test {

boost::shared_ptr<vemo::robot_platforms::detail::KaironTcpClient> connectedClient(FakeRobot& robot)
{
    // Only the port matters, so the other overload also suits a listener that is not a FakeRobot.
    return connectedClient(robot.port());
}

boost::shared_ptr<vemo::robot_platforms::detail::KaironTcpClient> connectedClient(uint16_t port)
{
    auto client = vemo::robot_platforms::detail::KaironTcpClient::create();
    std::promise<boost::system::error_code> connected;
    // Connecting reports through a callback; the promise carries its error code to this thread,
    // which waits for it below.
    client->connect("127.0.0.1", port,
                    [&](const boost::system::error_code& error) { connected.set_value(error); });
    const boost::system::error_code error = getWithin(connected.get_future(), "connect to the fake robot");
    if (error)
        throw std::runtime_error("cannot connect to the fake robot: " + error.message());
    return client;
}

boost::shared_ptr<vemo::robot_platforms::detail::KaironHttpsClient> connectedRestClient(FakeRestRobot& robot)
{
    auto client = vemo::robot_platforms::detail::KaironHttpsClient::create();
    // Here connect answers directly with a bool, so no promise is needed.
    if (!client->connect(robot.baseAddress(), robot.port()))
        throw std::runtime_error("the fake REST robot's address is refused: " + robot.baseAddress());
    return client;
}

} // namespace pilotdeck::test
