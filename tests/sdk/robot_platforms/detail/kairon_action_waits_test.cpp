// The waits of robot actions on a clock of the test's own: waitUntilDone's
// polling and overall limit take no real time, and the request limits are
// shortened to milliseconds against the fake robot.
#include "robot_platforms/detail/action_factory.h"
#include "robot_platforms/detail/kairon_move_action_impl.h"
#include "robot_platforms/detail/kairon_sweep_action_impl.h"
#include "robot_platforms/detail/kairon_velocity_control_move_action_impl.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/connected_client.h"
#include "support/fake_robot.h"
#include "support/json_text.h"
#include "support/scripted_client.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

using pilotdeck::test::FakeRobot;
using pilotdeck::test::parseJson;
using pilotdeck::test::ScriptedClient;
using namespace std::chrono_literals;

// A robot whose action reports one status per poll (the last one from then
// on), on a clock that only moves when the action sleeps.
struct PolledRobot {
    // Shared with the actions under test, which receive this same pointer, so calls they make show
    // up in polls().
    boost::shared_ptr<ScriptedClient> client = boost::make_shared<ScriptedClient>();
    // Starts at the clock's epoch; the tests depend on differences, not on the absolute time.
    std::chrono::steady_clock::time_point clock{};
    // The length of each requested sleep, in order, from which the tests read the polling
    // interval.
    std::vector<std::chrono::milliseconds> sleeps;
    std::deque<ScriptedClient::Script> statuses;

    // The list must not be empty, because next() reads its front. The first reply is installed
    // here, since later ones arrive only when the action sleeps.
    explicit PolledRobot(std::vector<int> codes)
    {
        for (int code : codes) statuses.push_back(ScriptedClient::reply(parseJson(R"({"code":)" + std::to_string(code) + "}")));
        next();
    }
    // Installs the front reply and drops it unless it is the last. With {1, 3} the constructor
    // installs 1 and leaves {3}; the first sleep installs 3, which then stays for all later polls.
    void next()
    {
        client->on("actionstatus", statuses.front());
        if (statuses.size() > 1) statuses.pop_front();
    }
    // The callbacks capture this, so the robot must stay in place and outlive any action using the
    // timing.
    KaironActionTiming timing()
    {
        KaironActionTiming timing;
        timing.now = [this] { return clock; };
        timing.sleepUntil = [this](std::chrono::steady_clock::time_point wake) {
            // The length has to be taken before the clock moves, or each recorded sleep would be
            // zero.
            sleeps.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(wake - clock));
            clock = wake;
            next();
        };
        return timing;
    }
    // Counts all calls on the client, which equals the status polls as long as a test makes no
    // other request.
    std::size_t polls() const { return client->calls().size(); }
};

int code(core::ActionStatus status) { return static_cast<int>(status); }

TEST(KaironActionWait, a_finished_action_costs_one_request_and_no_sleep)
{
    // For these three codes the wait ends on its first poll. A fresh robot per code keeps the
    // counts apart.
    for (int terminal : {2, 4, 5}) {
        PolledRobot robot({terminal});
        KaironMoveActionImpl action(robot.client, 7, "MoveAction", robot.timing());
        EXPECT_EQ(code(action.waitUntilDone()), terminal);
        EXPECT_EQ(robot.polls(), 1u);
        EXPECT_TRUE(robot.sleeps.empty());
    }
}

TEST(KaironActionWait, every_kind_polls_once_a_second_until_a_terminal_status)
{
    // Factories rather than ready objects, so that each kind runs against its own robot, clock and
    // reply queue.
    std::map<std::string, std::function<boost::shared_ptr<core::detail::ActionImpl>(PolledRobot&)>> kinds = {
        {"move", [](PolledRobot& r) { return boost::make_shared<KaironMoveActionImpl>(r.client, 7, "M", r.timing()); }},
        {"sweep", [](PolledRobot& r) { return boost::make_shared<KaironSweepActionImpl>(r.client, 7, "S", r.timing()); }},
        {"velocity", [](PolledRobot& r) {
             return boost::make_shared<KaironVelocityControlMoveActionImpl>(r.client, 7, "V", r.timing());
         }},
    };
    for (auto& [kind, make] : kinds) {
        // 1, 3 and 0 keep the wait going and 4 ends it: four polls with three sleeps between them,
        // and none after the last.
        PolledRobot robot({1, 3, 0, 4});
        EXPECT_EQ(code(make(robot)->waitUntilDone()), 4) << kind;
        EXPECT_EQ(robot.polls(), 4u) << kind;
        EXPECT_EQ(robot.sleeps, (std::vector<std::chrono::milliseconds>{1000ms, 1000ms, 1000ms})) << kind;
    }
}

TEST(KaironActionWait, an_overall_limit_ends_a_wait_that_would_poll_past_it)
{
    // Status 1 repeats without end, so only the limit can stop this wait.
    PolledRobot robot({1});
    KaironMoveActionImpl action(robot.client, 7, "MoveAction", robot.timing());
    EXPECT_THROW(action.waitUntilDone(2500ms), RequestTimeOutException);
    // Polls at 0, 1 and 2 s; the next would fall after 2.5 s.
    EXPECT_EQ(robot.polls(), 3u);
    // The sleep that would end at 3 s is not begun: the exception comes at 2 s, without sitting
    // out the remaining 500 ms.
    EXPECT_EQ(robot.sleeps.size(), 2u);

    // A poll falling exactly on the limit is still made: the polls at 0 and 1 s read 1, and the
    // one at 2 s reads 5.
    PolledRobot finishing({1, 1, 5});
    KaironMoveActionImpl done(finishing.client, 7, "MoveAction", finishing.timing());
    EXPECT_EQ(code(done.waitUntilDone(2000ms)), 5);
}

TEST(KaironActionWait, the_first_failing_poll_ends_the_wait_with_its_exception)
{
    PolledRobot robot({1, 1});
    // The constructor has already installed status 1, so the new queue takes effect at the first
    // sleep: poll one succeeds and poll two fails.
    robot.statuses = {ScriptedClient::fail(3)};
    KaironMoveActionImpl action(robot.client, 7, "MoveAction", robot.timing());
    EXPECT_THROW(action.waitUntilDone(), ConnectionLostException);
    EXPECT_EQ(robot.polls(), 2u);
}

// Joins a fake robot to a real TCP client. Only the two request limits are changed, so these tests
// run in real time. The client is declared after the robot and is therefore destroyed before it.
struct SlowRobot {
    FakeRobot robot;
    boost::shared_ptr<KaironTcpClient> client;
    KaironActionTiming timing;

    SlowRobot(std::chrono::milliseconds requestTimeout, std::chrono::milliseconds velocityTimeout)
    {
        timing.requestTimeout = requestTimeout;
        timing.setVelocityTimeout = velocityTimeout;
        client = pilotdeck::test::connectedClient(robot);
    }
};

TEST(KaironActionWait, set_velocity_gives_up_long_before_the_other_requests)
{
    // The 300 ms replies fall between the two limits: too late for the 50 ms of setVelocity, well
    // within the 5 s of pause.
    SlowRobot slow(5000ms, 50ms);
    slow.robot.on("setvelocity", FakeRobot::replyAfter(300ms, Json::Value(Json::objectValue)));
    slow.robot.on("pauseaction", FakeRobot::replyAfter(300ms, Json::Value(Json::objectValue)));
    // Built through the factory, so this also shows that it picks the velocity kind and passes the
    // timing on.
    const actions::MoveAction action = createActionFromInfo(
        slow.client, objects::MoveActionInfo{0, 12, "VelocityControlAction", 12}, slow.timing);
    // setVelocity is called on the concrete class, hence the cast; the assertion stops the test
    // before a null pointer is used.
    auto* velocity = dynamic_cast<KaironVelocityControlMoveActionImpl*>(action.getImpl().get());
    ASSERT_NE(velocity, nullptr);
    EXPECT_THROW(velocity->setVelocity(0.1f, 0, 0), ConnectionTimeOutException);

    KaironSweepActionImpl sweep(slow.client, 13, "SweepAction", slow.timing);
    EXPECT_NO_THROW(sweep.pause());
}

TEST(KaironActionWait, a_robot_that_never_answers_fails_every_request_at_its_limit)
{
    // Kept short because the calls run one after another: fifteen at 60 ms take about 0.9 s.
    SlowRobot slow(60ms, 60ms);
    slow.robot.onOther(FakeRobot::never());
    KaironSweepActionImpl sweep(slow.client, 14, "SweepAction", slow.timing);
    KaironVelocityControlMoveActionImpl velocity(slow.client, 15, "VelocityControlAction", slow.timing);
    // waitUntilDone has no overall limit here, so it ends through the timeout of its first status
    // poll.
    const std::map<std::string, std::function<void()>> calls = {
        {"getStatus", [&] { sweep.getStatus(); }},
        {"getStage", [&] { sweep.getStage(); }},
        {"cancel", [&] { sweep.cancel(); }},
        {"waitUntilDone", [&] { sweep.waitUntilDone(); }},
        {"getReason", [&] { sweep.getReason(); }},
        {"getRemainingPath", [&] { sweep.getRemainingPath(); }},
        {"getRemainingMilestones", [&] { sweep.getRemainingMilestones(); }},
        {"getRuntime", [&] { sweep.getRuntime(); }},
        {"pause", [&] { sweep.pause(); }},
        {"resume", [&] { sweep.resume(); }},
        {"getMap", [&] { sweep.getMap(features::location_provider::MapType::Bitmap, {}); }},
        {"getKnownArea", [&] { sweep.getKnownArea(features::location_provider::MapType::Bitmap); }},
        {"getSweepTimeById", [&] { sweep.getSweepTimeById(); }},
        {"getSweepAreaById", [&] { sweep.getSweepAreaById(); }},
        {"setVelocity", [&] { velocity.setVelocity(0, 0, 0.5f); }},
    };
    for (const auto& [name, call] : calls) EXPECT_THROW(call(), ConnectionTimeOutException) << name;
    // A timed-out call has still sent its request, one per entry. The 2 s allow for the robot
    // noticing the last one after the client gave up.
    EXPECT_TRUE(slow.robot.waitForRequests(calls.size(), 2s));
}

} // namespace
} // namespace vemo::robot_platforms::detail
