/*
 * Runs the movement controller over a real TCP client against a fake robot, checking which words
 * go out and how answers and failures come back. Each test scripts the robot's answer per command
 * word, builds a controller on a connected client and then calls it. The robot's request log shows
 * that one call sends one request, with no hidden read after a write.
 */
#include "robot_platforms/kairon_movement_controller.h"

#include "robot_platforms/sdk_exceptions.h"
#include "support/connected_client.h"
#include "support/fake_robot.h"
#include "support/json_text.h"

#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

namespace vemo::robot_platforms {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::FakeRobot;
using namespace std::chrono_literals;

TEST(KaironMovementController, sends_the_setting_and_returns_the_robots_answer_without_reading_back)
{
    FakeRobot robot;
    // The robot answers true to a switch-off: that answer is what the caller gets.
    robot.on("setmovementenable", FakeRobot::reply(true));
    // The two words get opposite answers, so a setter that read the state back would return false
    // and fail the check below.
    robot.on("getmovementenable", FakeRobot::reply(false));
    KaironMovementController controller(pilotdeck::test::connectedClient(robot));
    EXPECT_TRUE(controller.setMovementEnable(false));
    EXPECT_FALSE(controller.getMovementEnable());
    const auto requests = robot.requests();
    // Exactly two requests for two calls proves that the setter sent no query of its own.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["command"].asString(), "setmovementenable");
    EXPECT_EQ(compactJson(requests[0]["args"]), compactJson(R"({"value":false})"));
    EXPECT_EQ(requests[1]["command"].asString(), "getmovementenable");
}

TEST(KaironMovementController, a_silent_robot_and_an_unreadable_answer_are_sdk_exceptions)
{
    FakeRobot robot;
    robot.on("setmovementenable", FakeRobot::never());
    robot.on("getmovementenable", FakeRobot::reply("maybe"));
    // The 50 ms timeout bounds the silent call below; the unreadable answer fails by its content,
    // not by time.
    KaironMovementController controller(pilotdeck::test::connectedClient(robot), 50ms);
    EXPECT_THROW(controller.setMovementEnable(true), ConnectionTimeOutException);
    EXPECT_THROW(controller.getMovementEnable(), ParseInvalidException);
    // A failed call leaves nothing behind: the next one starts afresh.
    robot.on("setmovementenable", FakeRobot::reply(true));
    EXPECT_TRUE(controller.setMovementEnable(true));
}

TEST(KaironMovementController, keeps_its_client_alive_after_every_other_holder_let_go)
{
    FakeRobot robot;
    robot.on("getmovementenable", FakeRobot::reply(true));
    auto client = pilotdeck::test::connectedClient(robot);
    // A weak_ptr does not count as an owner, so watching the client this way cannot keep it alive.
    const boost::weak_ptr<detail::KaironTcpClient> watched = client;
    // Moving empties the local pointer, so from here on the test itself no longer owns the client.
    KaironMovementController controller(std::move(client));
    EXPECT_FALSE(watched.expired());
    // The request shows that the client still works, not merely that its memory is still held.
    EXPECT_TRUE(controller.getMovementEnable());
}

} // namespace
} // namespace vemo::robot_platforms
