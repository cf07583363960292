/*
 * Runs the status poller on its own thread against a table that records requests instead of
 * sending them, with a clock that moves only when a test steps it. A step wakes the thread for one
 * cycle, and the test waits until it sleeps again before it reads any result. Scripts on the table
 * throw connection errors to show when the poller stops the controller and what it says first. The
 * last test starts no thread and calls the current-action poll directly.
 */
#include "controller/status_poller.h"

#include "app/controller/recording_table.h"
#include "host_api/controller/controller.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/stepped_time.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using std::chrono::milliseconds;
using Item = UpdateInfoItem;
using Agent = pilot_deck::NrvnRobotControllerSignalAgent;

// A poller over a table that sends nothing, paced by a clock the test steps;
// the diagnosis updates, the current-action requests and the stops are counted.
struct Poller {
    Poller() { intervals.installDefaults(); }
    // The thread uses the members of this struct, so it has to be joined before the first of them
    // is destroyed.
    ~Poller() { stopThread(); }

    void startThread()
    {
        thread = std::thread([this] { poller.run(); });
        // run() sleeps before its first cycle, so nothing has been polled yet when this returns
        // and the first step starts cycle one.
        EXPECT_TRUE(clock->waitForSleeper());
    }
    // One base tick: the cycle it lets run has ended and the thread sleeps again.
    bool runOneCycle()
    {
        clock->step(milliseconds(20));
        return clock->waitForSleeper();
    }
    void stopThread()
    {
        // Cleared before the clock is released, so the woken thread finds it false and leaves
        // run(). In the other order it could go round once more.
        running = false;
        clock->release();
        // False in a test that never started the thread.
        if (thread.joinable())
            thread.join();
    }
    std::vector<uint32_t> stops() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return stopBits;
    }
    std::vector<std::string> said() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lifecycle;
    }
    bool stopsWithin(std::chrono::seconds limit)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The limit is real time, not the stepped clock. The predicate also catches a stop that
        // was reported before the wait began.
        return stopped.wait_for(lock, limit, [this] { return !stopBits.empty(); });
    }

    // Declared first because the intervals, the map synchronisation and the poller are built from
    // it.
    const boost::shared_ptr<pilotdeck::test::SteppedTime> clock =
        boost::make_shared<pilotdeck::test::SteppedTime>(std::chrono::hours(1));
    Agent agent;
    PollIntervals intervals{[time = clock] { return time->elapsedNanoseconds(); }};
    RecordingTable recording;
    // The map requests return futures without a state, so the map side never gets an answer to
    // work on.
    MapSynchronisation maps{MapSynchronisation::Robot{[] { return boost::shared_future<core::RectangleF>(); },
                                                      [](auto, const auto&, auto) {
                                                          return boost::shared_future<features::location_provider::Map>();
                                                      },
                                                      [] { return core::Pose(); }, [] { return true; }, {}, {}},
                            recording.table, agent, clock};
    // Atomic because the poller's thread and the test's thread both use it, as they do the two
    // counters below.
    std::atomic<bool> running{true};
    std::atomic<int> diagnosisUpdates{0};
    std::atomic<int> actionRequests{0};
    // By default the answer is a future without a state. A test that wants answers replaces this
    // function, which is looked up at each request.
    std::function<StatusPoller::ActionFuture()> currentAction = [] { return StatusPoller::ActionFuture(); };
    mutable std::mutex mutex;
    std::condition_variable stopped;
    std::vector<uint32_t> stopBits;
    // "giving up" and "stop", in the order the poller said them.
    std::vector<std::string> lifecycle;
    StatusPoller poller{StatusPoller::Robot{[this] { return running.load(); },
                                            [this] {
                                                ++actionRequests;
                                                return currentAction();
                                            },
                                            [this] { ++diagnosisUpdates; },
                                            [this](uint32_t bits) {
                                                std::lock_guard<std::mutex> lock(mutex);
                                                stopBits.push_back(bits);
                                                lifecycle.push_back("stop");
                                                // Ends the loop in run() after this cycle. Recorded
                                                // under the same lock as the bits, so whoever sees
                                                // the stop also sees the complete lifecycle.
                                                running = false;
                                                stopped.notify_all();
                                            },
                                            [this] {
                                                std::lock_guard<std::mutex> lock(mutex);
                                                lifecycle.push_back("giving up");
                                            }},
                        recording.table, maps, intervals, agent, clock};
    std::thread thread;
};

TEST(StatusPoller, a_paused_poller_sends_nothing_and_leaves_the_diagnosis_proxy_alone)
{
    Poller poller;
    // Paused before the thread exists, so no cycle can slip through ahead of it.
    poller.poller.pause();
    poller.startThread();
    for (int cycle = 0; cycle < 5; ++cycle)
        ASSERT_TRUE(poller.runOneCycle());
    EXPECT_TRUE(poller.recording.sent().empty());
    EXPECT_EQ(poller.diagnosisUpdates, 0);
    poller.poller.resume();
    // One cycle after the resume gives one pose request and one diagnosis update: the five paused
    // cycles are not made up for.
    ASSERT_TRUE(poller.runOneCycle());
    EXPECT_EQ(poller.recording.count(Item::RobotPose), 1);
    EXPECT_EQ(poller.diagnosisUpdates, 1);
}

// Errors past the limit are the program giving the link up, said before the
// stop; a connection the peer lost is not.
TEST(StatusPoller, connection_errors_stop_the_controller_with_their_health_bits)
{
    struct Case {
        const char* label;
        std::function<void()> fail;
        int cyclesToStop;
        uint32_t bits;
        std::vector<std::string> said;
    };
    const std::vector<std::string> givenUp{"giving up", "stop"};
    // Five time-outs or failures in a row are borne and the sixth stops the controller. A lost
    // connection stops it in the first cycle and without "giving up".
    const Case cases[] = {
        {"time-outs", [] { throw ConnectionTimeOutException("timed out"); }, 6, Controller::HealthStatusFailure,
         givenUp},
        {"failures", [] { throw ConnectionFailException("refused"); }, 6, Controller::HealthStatusDisconnected,
         givenUp},
        {"a lost connection", [] { throw ConnectionLostException("lost"); }, 1, Controller::HealthStatusDisconnected,
         {"stop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new poller for each case, so its error count starts at zero.
        Poller poller;
        // The pose is requested in every cycle of this test, so the script fails once per cycle.
        // Other items pass.
        poller.recording.script([&](Item item) {
            if (item == Item::RobotPose)
                c.fail();
        });
        poller.startThread();
        // Runs the cycles before the stopping one: five for a limit case, none for the lost
        // connection.
        for (int cycle = 1; cycle < c.cyclesToStop; ++cycle) {
            ASSERT_TRUE(poller.runOneCycle());
            EXPECT_TRUE(poller.stops().empty()) << "cycle " << cycle;
        }
        // The stopping cycle ends the thread instead of sleeping again.
        poller.clock->step(milliseconds(20));
        EXPECT_TRUE(poller.stopsWithin(std::chrono::seconds(10)));
        // Compared as a whole list, so a second stop would fail here too.
        EXPECT_EQ(poller.stops(), std::vector<uint32_t>{c.bits});
        EXPECT_EQ(poller.said(), c.said);
    }
}

TEST(StatusPoller, an_answer_after_a_good_cycle_starts_the_error_count_again)
{
    Poller poller;
    int cycle = 0;
    poller.recording.script([&](Item item) {
        if (item != Item::RobotPose)
            return;
        // Odd cycles fail and even ones are answered. Without a new start of the count the sixth
        // time-out, in cycle 11, would stop the controller.
        if (++cycle % 2 == 1)
            throw ConnectionTimeOutException("timed out");
        poller.poller.countAnswer();
    });
    poller.startThread();
    for (int i = 0; i < 14; ++i)
        ASSERT_TRUE(poller.runOneCycle());
    // The counter belongs to the script on the poller's thread and is read only once that thread
    // sleeps again. It also proves that one step is one cycle.
    EXPECT_EQ(cycle, 14);
    EXPECT_TRUE(poller.stops().empty());
}

TEST(StatusPoller, the_current_action_is_announced_when_answered_and_dropped_after_a_second_without_answer)
{
    Poller poller;
    // A deque keeps the promises in place as more are added. The first one must stay alive
    // unanswered, because destroying it would make its future ready with an error.
    std::deque<boost::promise<pilot_deck::RobotAsyncRequestPromiseResult<actions::MoveAction>>> answers;
    poller.currentAction = [&] {
        answers.emplace_back();
        return answers.back().get_future().share();
    };
    std::vector<bool> announced;  // whether a status came
    int milestones = 0;
    QObject::connect(&poller.agent, &Agent::signalCurrentActionStatusChanged,
                     [&](boost::optional<core::ActionStatus> status) { announced.push_back(bool(status)); });
    QObject::connect(&poller.agent, &Agent::signalPathMilestonesChanged,
                     [&](const features::motion_planner::Path&, const features::motion_planner::Path&) { ++milestones; });

    EXPECT_FALSE(poller.poller.pollCurrentAction());  // asked
    poller.clock->step(milliseconds(999));
    EXPECT_FALSE(poller.poller.pollCurrentAction());  // still waiting
    poller.clock->step(milliseconds(1));
    // 999 + 1 ms make the full second. This call only drops the old request, so the number of
    // requests is still 1; asking again is left to the next call.
    EXPECT_FALSE(poller.poller.pollCurrentAction());  // given up
    EXPECT_EQ(poller.actionRequests, 1);
    EXPECT_FALSE(poller.poller.pollCurrentAction());  // asked again
    EXPECT_EQ(poller.actionRequests, 2);
    answers.back().set_value(pilot_deck::RobotAsyncRequestPromiseResult<actions::MoveAction>{});  // no action running
    // True only for the call that found an answer. An answer without a running action still
    // counts: it is announced with an empty status, and the milestones are announced once too.
    EXPECT_TRUE(poller.poller.pollCurrentAction());
    EXPECT_EQ(announced, std::vector<bool>{false});
    EXPECT_EQ(milestones, 1);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
