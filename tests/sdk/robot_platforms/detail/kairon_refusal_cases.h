// The table form of the client's refusals: each row calls one operation with
// an argument its encoder refuses; the call must throw before anything reaches
// the robot, and its callback must never run. Test thread.
#pragma once

#include "core/pose.h"
#include "sdk/robot_platforms/detail/kairon_command_cases.h"

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {

// What a row's callback calls: counts callbacks that must not happen.
using Called = std::function<void()>;

struct RefusalCase {
    const char* name;
    std::function<void(KaironTcpClient&, Called)> call;
};

// Every row must throw std::invalid_argument("value"); a request made after
// them all is then the only one the robot has received, and no row's callback
// has run.
inline void expectRefusedBeforeSending(const std::vector<RefusalCase>& cases)
{
    using pilotdeck::test::FakeRobot;
    FakeRobot robot;
    auto client = connectedClient(robot);
    std::atomic<int> callbacks{0};
    for (const RefusalCase& c : cases) {
        try {
            c.call(*client, [&callbacks] { ++callbacks; });
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "value") << c.name;
        }
    }
    robot.on("getpose", FakeRobot::reply(Json::Value(Json::objectValue)));
    std::promise<boost::system::error_code> probed;
    client->getPose([&](const boost::system::error_code& error, const Pose&) { probed.set_value(error); });
    EXPECT_FALSE(getWithin(probed.get_future(), "getpose after the refusals"));
    const std::vector<Json::Value> requests = robot.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["command"].asString(), "getpose");
    EXPECT_EQ(callbacks.load(), 0);
}

} // namespace vemo::robot_platforms::detail
