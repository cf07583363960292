// The motion planner over the real TCP client against the fake robot: a move
// and its action followed to the end while the client's IO thread answers.
#include "robot_platforms/detail/kairon_motion_planner_impl.h"

#include "support/connected_client.h"
#include "support/fake_robot.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::FakeRobot;
using pilotdeck::test::parseJson;

TEST(KaironMotionPlannerOverTcp, a_move_is_followed_through_the_robots_status_sequence_to_its_end)
{
    // Declared before the planner, so it is destroyed after it and is still there while the
    // planner is torn down.
    FakeRobot robot;
    robot.on("moveto",
             FakeRobot::reply(parseJson(R"({"timestamp":5,"id":12,"action_name":"MoveAction","action_type":1})")));
    // Running twice, then complete.
    auto polls = std::make_shared<std::atomic<int>>(0);
    // The handler keeps the counter alive through its own copy of the shared_ptr, and the counter
    // is atomic so the handler may run on another thread than the test. It is incremented before
    // the comparison: polls 1 and 2 give code 1, poll 3 gives code 2.
    robot.on("actionstatus", [polls](const Json::Value& request, pilotdeck::test::FakeRobotPeer& peer) {
        Json::Value status;
        status["code"] = ++*polls < 3 ? 1 : 2;
        FakeRobot::reply(status)(request, peer);
    });
    KaironMotionPlannerImpl planner(pilotdeck::test::connectedClient(robot), std::chrono::milliseconds(5000));

    // On the wire 1.004 is rounded to 1.0 and the third coordinate is dropped, which gives the
    // point [1.0,2.5] expected below.
    const actions::MoveAction action = planner.moveTo(core::Location{1.004, 2.5, 0}, {});
    ASSERT_FALSE(action.isEmpty());
    EXPECT_EQ(action.getActionId(), 12u);
    std::vector<int32_t> seen;
    // Stops at code 2 or after five polls, so a status that never ends fails the comparison below
    // instead of hanging the test.
    for (int poll = 0; poll < 5 && (seen.empty() || seen.back() != 2); ++poll)
        seen.push_back(static_cast<int32_t>(action.getStatus()));
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 1, 2}));

    const std::vector<Json::Value> requests = robot.requests();
    // One moveto plus three polls. It is an ASSERT because the next lines index into the list.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0]["command"].asString(), "moveto");
    EXPECT_EQ(compactJson(requests[0]["args"]),
              compactJson(R"({"options":{"flags":[],"mode":0},"points":[[1.0,2.5]]})"));
    for (std::size_t i = 1; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i]["command"].asString(), "actionstatus");
        EXPECT_EQ(compactJson(requests[i]["args"]), compactJson(R"({"id":12})"));
    }
}

} // namespace
} // namespace vemo::robot_platforms::detail
