// The patrol controller against the recording controller of the fake robot,
// with scripted actions, battery and charging, driven by the stepped clock.
#include "plugins/tools/patrol/patrol_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

class PatrolControllerTest : public PatrolFixture {
protected:
    // The worker's state changes, in order.
    Lines stateChanges()
    {
        Lines changes;
        for (const std::string& line : patrolLog()) {
            // rfind() from position 0 can match only at the start of the line, which makes this a
            // prefix test.
            if (line.rfind("worker state:", 0) == 0) changes.push_back(line);
        }
        return changes;
    }
    void startPatrol()
    {
        // A failed ASSERT_* leaves only this helper, not the test that called it.
        ASSERT_TRUE(patrol().start());
        ASSERT_TRUE(settle());
    }
    void endPatrol()
    {
        // stop() does not wait for the worker, so waitWorker() must follow before the final log is
        // read or another patrol is started.
        patrol().stop();
        patrol().waitWorker();
    }
    // Charging configured, two POIs listed, battery at 20 %: the robot is on
    // its way home (state 1) with the patrol's first route still under way.
    void patrolUntilGoingHome()
    {
        // Written before the start, because start() is what reads the file.
        writeConfig(R"({"automaticallyCharging": true})");
        listPois({"A", "B"});
        // The actions are scripted before the requests they answer; the route goes out as soon as
        // the patrol starts.
        move_ = scripted("moveTo");
        home_ = scripted("backHome");
        setBattery(80, false);
        startPatrol();
        // Lowered only after the start, so that the patrol begins normally at 80 %. The threshold
        // itself counts as low: 20 with a limit of 20 sends the robot home.
        setBattery(20, false);
        // One cycle into state 0, its first poll sees the battery, one cycle into state 1.
        step(1000 + 100 + 1000);
        ASSERT_EQ(patrol().workerState(), 1);
        ASSERT_EQ(robot().journalOf({"backHome"}).size(), 1u);
    }

    // The actions behind the route and the go-home request. They are null until a test or
    // patrolUntilGoingHome() sets them.
    boost::shared_ptr<ScriptedAction> move_;
    boost::shared_ptr<ScriptedAction> home_;
};

TEST_F(PatrolControllerTest, the_route_is_one_move_request_in_visiting_order_with_the_track_options)
{
    const struct {
        const char* label;
        std::vector<std::string> ids;
        bool viaTrack;
        bool trackAvoidance;
        int mode;
        // Via track adds 0x08 to 0x13, giving 0x1B, and obstacle avoidance adds 0x80 to that,
        // giving 0x9B. Avoidance without via track leaves both mode and flags as they were.
        int flags;
    } cases[] = {
        {"three points", {"A", "B", "C"}, false, false, 0, 0x13},
        {"via track", {"A", "B", "C"}, true, false, 1, 0x1B},
        {"via track with obstacle avoidance", {"A", "B", "C"}, true, true, 2, 0x9B},
        {"obstacle avoidance alone changes nothing", {"A", "B", "C"}, false, true, 0, 0x13},
        {"a POI listed twice", {"A", "B", "A"}, false, false, 0, 0x13},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        // The rows share one controller, so the list and the robot's POIs of the row before are
        // dropped first.
        patrol().clearList();
        data().pois.clear();
        listPois(row.ids);
        patrol().setViaTrack(row.viaTrack);
        data().trackAvoidance = row.trackAvoidance;
        frame();
        startPatrol();
        const auto options = robot().lastMoveOptions();
        EXPECT_EQ(options.mode, row.mode);
        EXPECT_EQ(options.flags, row.flags);
        std::vector<double> xs;
        for (const auto& point : robot().lastWayPoints()) xs.push_back(point.x);
        std::vector<double> expected;
        // Looked up by id for each entry, so "A", "B", "A" expects A's x at both ends: a repeated
        // POI is visited again, not merged.
        for (const std::string& id : row.ids) expected.push_back(data().pois.at(id).pose.x);
        EXPECT_EQ(xs, expected);
        endPatrol();
    }
}

TEST_F(PatrolControllerTest, a_lap_polls_the_status_ten_times_a_second_and_sends_the_route_again_once_it_ended)
{
    listPois({"A", "B", "C"});
    const auto first = scripted("moveTo");
    startPatrol();
    EXPECT_EQ(routes(), (Lines{"moveTo 3 0x13"}));
    step(1000);
    // The first second passes before the worker starts polling; after it comes one poll each 100
    // ms, ten in the next second.
    EXPECT_EQ(first->statusRequests(), 0);
    step(1000);
    EXPECT_EQ(first->statusRequests(), 10);
    // Scripted before the first action completes, because the very next poll sends the route again
    // and needs an action to answer with.
    const auto second = scripted("moveTo");
    first->setStatus(ScriptedAction::completed);
    step(100);
    EXPECT_EQ(routes().size(), 2u);
    step(1000);
    // The second lap is polled at once, without another second of waiting, and no third route goes
    // out while its action is still running.
    EXPECT_EQ(second->statusRequests(), 10);
    EXPECT_EQ(routes().size(), 2u);
    endPatrol();
    EXPECT_THAT(patrolLog(), ElementsAre("worker, begin.", "worker, end."));
}

TEST_F(PatrolControllerTest, low_battery_goes_home_waits_while_charging_and_resumes_at_the_patrol_threshold)
{
    patrolUntilGoingHome();
    home_->setStatus(ScriptedAction::completed);
    // Charging is already on when the arrival is noticed, so the worker goes on to state 2 and
    // waits there.
    setBattery(20, true);
    // The arrival is seen at the next second, then the 3 s pause.
    step(1000 + 3000);
    EXPECT_EQ(patrol().workerState(), 2);
    // One below the patrol threshold of 60 keeps the robot on the dock; reaching 60 exactly is
    // enough to leave it.
    setBattery(59, true);
    step(1000);
    EXPECT_EQ(patrol().workerState(), 2);
    setBattery(60, true);
    step(1000);
    EXPECT_EQ(patrol().workerState(), 0);
    EXPECT_EQ(routes().size(), 1u);
    // Back in state 0 the route goes again only once its action is seen ended.
    step(1000 + 100);
    EXPECT_EQ(routes().size(), 1u);
    // Cancelled counts as ended just as completed does, so the next poll sends the route again.
    move_->setStatus(ScriptedAction::cancelled);
    step(100);
    EXPECT_EQ(routes().size(), 2u);
    EXPECT_EQ(robot().journalOf({"backHome"}).size(), 1u);
    endPatrol();
    EXPECT_THAT(stateChanges(),
                ElementsAre("worker state: 0 --> 1.", "worker state: 1 --> 2.", "worker state: 2 --> 0."));
    EXPECT_THAT(patrolLog(), Contains("low battery when patrol, go home."));
}

TEST_F(PatrolControllerTest, lifting_the_robot_off_the_dock_sends_it_home_again)
{
    patrolUntilGoingHome();
    home_->setStatus(ScriptedAction::completed);
    setBattery(20, true);
    step(1000 + 3000 + 1000);
    ASSERT_EQ(patrol().workerState(), 2);
    // The second go-home request needs an action of its own. It is not kept, as only the journal
    // is checked.
    scripted("backHome");
    // 25 % is above the go-home limit of 20, so what sends the robot back is the charging that
    // stopped, not the level.
    setBattery(25, false);
    step(1000);
    EXPECT_EQ(patrol().workerState(), 1);
    // The state changes in one cycle and the request goes out in the next, hence a second step
    // before it is counted.
    step(1000);
    EXPECT_EQ(robot().journalOf({"backHome"}).size(), 2u);
    endPatrol();
    EXPECT_THAT(stateChanges(), ElementsAre("worker state: 0 --> 1.", "worker state: 1 --> 2.",
                                            "worker state: 2 --> 1."));
}

TEST_F(PatrolControllerTest, without_automatic_charging_a_low_battery_never_interrupts)
{
    // No configuration is written here, and without a file automatic charging is off.
    listPois({"A"});
    scripted("moveTo");
    setBattery(5, false);
    startPatrol();
    step(3000);
    EXPECT_TRUE(patrol().isRunning());
    EXPECT_EQ(patrol().workerState(), 0);
    EXPECT_THAT(robot().journalOf({"backHome"}), IsEmpty());
    endPatrol();
}

TEST_F(PatrolControllerTest, stop_while_going_home_cancels_exactly_that_action_and_the_worker_ends)
{
    patrolUntilGoingHome();
    EXPECT_TRUE(patrol().stop());
    EXPECT_EQ(home_->cancels(), 1);
    // The go-home action has replaced the route as the patrol's current one, so the route gets no
    // cancel of its own.
    EXPECT_EQ(move_->cancels(), 0);
    EXPECT_THAT(robot().journalOf({"cancelCurrentAction"}), IsEmpty());
    step(100);
    patrol().waitWorker();
    // Stopping ends the worker without resetting its state, which still reads 1 afterwards.
    EXPECT_EQ(patrol().workerState(), 1);
    EXPECT_EQ(patrolLog().back(), "worker, end.");
}

TEST_F(PatrolControllerTest, stop_cancels_the_patrols_route_but_nothing_when_no_patrol_runs)
{
    listPois({"A", "B"});
    const auto operatorsMove = boost::make_shared<ScriptedAction>();
    patrol().stop();
    const auto route = scripted("moveTo");
    startPatrol();
    endPatrol();
    EXPECT_EQ(route->cancels(), 1);
    patrol().stop();
    // The cancelled route was let go when the patrol ended, so a further stop() does not cancel it
    // a second time.
    EXPECT_EQ(route->cancels(), 1);
    EXPECT_EQ(operatorsMove->cancels(), 0);
    EXPECT_THAT(robot().journalOf({"cancelCurrentAction"}), IsEmpty());
}

TEST_F(PatrolControllerTest, failures_end_the_worker_with_their_log_line)
{
    const struct {
        const char* label;
        // Run once the list is filled and before the start, so each row breaks exactly one thing.
        std::function<void(FakeRobotManager&, RecordingController&)> arrange;
        std::string line;
    } cases[] = {
        {"no robot controller", [](FakeRobotManager& robots, RecordingController&) { robots.setSelectedRobot(nullptr); },
         "worker, failed to start."},
        {"move request not sent", [](FakeRobotManager&, RecordingController& r) { r.answerNext("moveTo", {Answer::Empty}); },
         "worker, failed to start."},
        {"move request failed",
         [](FakeRobotManager&, RecordingController& r) { r.answerNext("moveTo", {Answer::Failed}); },
         "worker, state: 0, exception: : ConnectionFailException: connection fail."},
        {"a later route not sent",
         [](FakeRobotManager&, RecordingController& r) { r.answerNext("moveTo", {Answer::Done, Answer::Empty}); },
         "workerStatePatrolFun_(), failed to push positions."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        // The first row deselects the robot, so each row connects and selects one again before
        // robot() is used.
        host_.robots->setSelectedRobot(host_.robots->connectRobot());
        patrol().clearList();
        listPois({"A"});
        const Lines before = patrolLog();
        row.arrange(*host_.robots, robot());
        // start() still succeeds in these rows: the failure happens in the worker and shows in the
        // log, not in the return value.
        startPatrol();
        // The last row needs this time: its first route is answered, and only the poll at 1100 ms
        // sends the second one, which fails.
        step(1000 + 100);
        patrol().waitWorker();
        EXPECT_FALSE(patrol().isRunning());
        const Lines after = patrolLog();
        EXPECT_THAT(Lines(after.begin() + static_cast<std::ptrdiff_t>(before.size()), after.end()), Contains(row.line));
    }
}

TEST_F(PatrolControllerTest, start_gives_up_after_half_a_second_on_a_worker_still_ending)
{
    listPois({"A"});
    const auto route = scripted("moveTo");
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> held{false};
    // Blocks the worker inside its status request until the promise is fulfilled, which keeps it
    // alive after stop().
    route->setStatusHook([&] {
        held = true;
        released.wait();
    });
    startPatrol();
    step(1000);
    // The first poll asks the robot, which keeps the worker waiting.
    clock_->advance(std::chrono::milliseconds(100));
    // Measured in real time, so a worker that never reaches the hook fails the test instead of
    // hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!held && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(held);
    patrol().stop();
    // start() waits on the stepped clock that this thread moves forward, so it has to run on a
    // thread of its own.
    auto starting = std::async(std::launch::async, [this] { return patrol().start(); });
    // The list-sync thread and the waiting start.
    const auto both = [] { return 2; };
    // Five steps of 100 ms make up the half second. Settling before each one makes sure the
    // waiting start is asleep on the clock when the time moves, so that no step is lost on it.
    for (int waited = 0; waited < 500; waited += 100) {
        ASSERT_TRUE(clock_->settle(both));
        clock_->advance(std::chrono::milliseconds(100));
    }
    // get() would block for good on a start that never gives up, so readiness is checked first.
    ASSERT_EQ(starting.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(starting.get());
    EXPECT_EQ(patrolLog().back(), "worker, still ending.");
    release.set_value();
    patrol().waitWorker();
    // Giving up leaves the controller usable: once the old worker has ended, the same call
    // succeeds.
    EXPECT_TRUE(patrol().start());
    ASSERT_TRUE(settle());
    endPatrol();
}

TEST_F(PatrolControllerTest, a_stop_while_the_first_route_is_unanswered_cancels_it_once_answered_and_sends_no_other)
{
    listPois({"A"});
    // The request goes out but its answer is kept back until releaseHeld(), so stop() finds no
    // action to cancel yet.
    robot().answerNext("moveTo", {Answer::Held});
    const auto route = scripted("moveTo");
    startPatrol();
    step(300);
    patrol().stop();
    robot().releaseHeld();
    patrol().waitWorker();
    // The late answer hands the worker an action after the stop, and the worker has to cancel it
    // itself or the robot would drive on.
    EXPECT_EQ(route->cancels(), 1) << "the route the late answer started is left running";
    EXPECT_EQ(routes(), (Lines{"moveTo 1 0x13"}));
    EXPECT_THAT(patrolLog(), ElementsAre("worker, begin.", "worker, end."));
    EXPECT_FALSE(patrol().takeEnding()) << "a Stop is no ending to say";
}

TEST_F(PatrolControllerTest, a_stop_while_going_home_is_unanswered_cancels_the_go_home_once_answered)
{
    writeConfig(R"({"automaticallyCharging": true})");
    listPois({"A", "B"});
    move_ = scripted("moveTo");
    // patrolUntilGoingHome() cannot be used here, as the go-home answer has to be held back before
    // the patrol starts.
    robot().answerNext("backHome", {Answer::Held});
    home_ = scripted("backHome");
    setBattery(80, false);
    startPatrol();
    setBattery(20, false);
    step(1000 + 100 + 1000);
    // The go-home request is out but unanswered, which is the moment the stop has to hit.
    ASSERT_EQ(robot().journalOf({"backHome"}).size(), 1u);
    patrol().stop();
    robot().releaseHeld();
    patrol().waitWorker();
    EXPECT_EQ(home_->cancels(), 1) << "the go-home the late answer started is left running";
    // Unlike a stop after the answer, this one finds the route still the current action and
    // cancels it; the go-home is cancelled when its answer arrives. One cancel each.
    EXPECT_EQ(move_->cancels(), 1);
    EXPECT_EQ(routes().size(), 1u);
}

TEST_F(PatrolControllerTest, a_stop_while_the_routes_status_is_read_sends_no_route_after_it)
{
    listPois({"A", "B"});
    const auto route = scripted("moveTo");
    // The operator's Stop lands while the worker asks whether the route ended.
    route->setStatusHook([this] { patrol().stop(); });
    startPatrol();
    step(1000 + 100);
    patrol().waitWorker();
    EXPECT_EQ(route->cancels(), 1);
    EXPECT_EQ(routes(), (Lines{"moveTo 2 0x13"})) << "a route went out after Stop";
}

TEST_F(PatrolControllerTest, start_refuses_an_empty_list)
{
    // No POI was listed, so start() returns false before a worker runs or a route is sent.
    EXPECT_FALSE(patrol().start());
    EXPECT_FALSE(patrol().isRunning());
    EXPECT_THAT(routes(), IsEmpty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
