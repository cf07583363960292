// One sweep from start to end over the real TCP client against the fake robot:
// started through the public facade, paused, resumed, queried and waited for
// while the robot walks through a scripted status sequence.
#include "robot_platforms/detail/kairon_sweep_motion_planner_impl.h"
#include "robot_platforms/facades/sweep_motion_planner.h"

#include "support/connected_client.h"
#include "support/fake_robot.h"
#include "support/json_text.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::FakeRobot;
using pilotdeck::test::parseJson;
using namespace std::chrono_literals;

TEST(SweepOverTcp, a_region_sweep_is_paused_resumed_and_followed_to_its_end)
{
    FakeRobot robot;
    // The start reply supplies the action's id, name and type; the id 21 then addresses each later
    // command.
    robot.on("startregionsweep",
             FakeRobot::reply(parseJson(R"({"timestamp":5,"id":21,"action_name":"SweepRegionAction","action_type":10})")));
    robot.on("pauseaction", FakeRobot::reply(Json::Value(Json::objectValue)));
    robot.on("resumeaction", FakeRobot::reply(Json::Value(Json::objectValue)));
    robot.on("actionstage", FakeRobot::reply("Sweeping"));
    robot.on("getsweepareabyid", FakeRobot::reply(3.5));
    robot.on("getsweeptimebyid", FakeRobot::reply(95));
    // Running, paused, running twice, then complete.
    const std::vector<int> sequence = {1, 3, 1, 1, 2};
    // Shared so that copies of the handler advance the same counter, and atomic because the robot
    // may answer on another thread than the test's.
    auto polls = std::make_shared<std::atomic<std::size_t>>(0);
    robot.on("actionstatus", [polls, sequence](const Json::Value& request, pilotdeck::test::FakeRobotPeer& peer) {
        const std::size_t poll = (*polls)++;
        Json::Value status;
        // Polls past the end keep answering the last code, 2, so an extra poll cannot read beyond
        // the vector.
        status["code"] = sequence[std::min(poll, sequence.size() - 1)];
        FakeRobot::reply(status)(request, peer);
    });

    KaironActionTiming timing;
    timing.requestTimeout = 5000ms;
    timing.pollInterval = 5ms;
    const features::SweepMotionPlanner planner(
        boost::make_shared<KaironSweepMotionPlannerImpl>(pilotdeck::test::connectedClient(robot), timing));

    features::SweepMotionOptions options;
    options.region_ids = {4};
    const actions::SweepMoveAction sweep = planner.startRegionSweep(options);
    ASSERT_TRUE(sweep.checkActionValid());
    EXPECT_EQ(sweep.getActionId(), 21u);
    EXPECT_EQ(sweep.getActionName(), "SweepRegionAction");
    // Takes the first poll, code 1. Each getStatus asks the robot again, so the order of these
    // calls decides which code of the sequence they see.
    EXPECT_EQ(static_cast<int>(sweep.getStatus()), 1);
    sweep.pause();
    EXPECT_EQ(static_cast<int>(sweep.getStatus()), 3);
    sweep.resume();
    EXPECT_EQ(sweep.getStage(), "Sweeping");
    EXPECT_EQ(sweep.getSweepAreaById(), 3.5f);
    EXPECT_EQ(sweep.getSweepTimeById(), 95);
    // Polls 3, 4 and 5 happen in here: 1, 1, then 2, which ends the wait and is returned.
    EXPECT_EQ(static_cast<int>(sweep.waitUntilDone(5000ms)), 2);

    std::vector<std::string> words;
    for (const Json::Value& request : robot.requests()) {
        words.push_back(request["command"].asString());
        // The start request has no id yet; each later one must carry just the id from the start
        // reply.
        if (words.size() > 1) {
            EXPECT_EQ(compactJson(request["args"]), compactJson(R"({"id":21})")) << words.back();
        }
    }
    // Five status polls in all: one per getStatus and three from the wait. checkActionValid,
    // getActionId and getActionName add no word, so they are answered without a request.
    EXPECT_EQ(words, (std::vector<std::string>{"startregionsweep", "actionstatus", "pauseaction", "actionstatus",
                                               "resumeaction", "actionstage", "getsweepareabyid", "getsweeptimebyid",
                                               "actionstatus", "actionstatus", "actionstatus"}));
    // No spacing was set, so the options hold the region ids alone.
    EXPECT_EQ(compactJson(robot.requests()[0]["args"]), compactJson(R"({"options":{"region_ids":[4]}})"));
}

} // namespace
} // namespace vemo::robot_platforms::detail
