/*
 * Runs controller calls from several threads against a fake robot on a local port while
 * connections start, end and replace one another. Requesters keeps three threads asking for the
 * version and sorts each outcome into a counter, and the test judges the counters after joining.
 * Other tests stop one connection from four threads at once, or drop the controller while it is
 * connected. Polling starts with setPollIntervals after each connect, so the controller's own
 * traffic is running too.
 */
#include "controller/kdk_controller_impl.h"

#include "app/controller/expires_within.h"
#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"
#include "support/connect_replies.h"
#include "support/fake_robot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using pilotdeck::test::FakeRobot;
using std::chrono::milliseconds;

void answerConnectLate(FakeRobot& robot)
{
    pilotdeck::test::answerConnectRequests(robot);
    // Replies a little late, so that requests are in flight when the connection ends.
    robot.on("getkdkversion", FakeRobot::replyAfter(milliseconds(3), pilotdeck::test::versionReply("3.1.0")));
}

// The cast gives access to the concrete class; it yields null if create returned some other type.
std::shared_ptr<KdkControllerImpl> sharedController()
{
    ControllerOptions options;
    options.connectDeadline = milliseconds(2000);
    options.deviceInfoWait = milliseconds(1000);
    return std::dynamic_pointer_cast<KdkControllerImpl>(Controller::create(options));
}

// Counts what the requests of other threads saw while the connection comes and goes.
struct Requesters {
    // The threads start here and use this object by reference, so it must stay in place until join
    // returns.
    explicit Requesters(Controller& controller)
    {
        for (int i = 0; i < 3; ++i)
            threads.emplace_back([&] {
                while (!stop) {
                    const auto future = controller.getKdkVersion();
                    // An empty future is the normal answer while no connection runs, so it is
                    // counted and tried again.
                    if (!future.valid()) {
                        ++notRunning;
                        std::this_thread::yield();
                        continue;
                    }
                    // A request that gets neither an answer nor an error within 5 s counts as
                    // hung. A dropped request would otherwise block the thread, and with it join.
                    if (future.wait_for(boost::chrono::seconds(5)) != boost::future_status::ready) {
                        ++hung;
                        continue;
                    }
                    try {
                        answered += future.get().kdk_version == "3.1.0" ? 1 : 0;
                    } catch (const system::detail::ExceptionBase&) {
                        ++failed;  // the connection ended under the request
                    } catch (...) {
                        ++foreign;
                    }
                }
            });
    }
    // Also joins when an ASSERT leaves the test early; destroying a std::thread that is still
    // joinable would end the program.
    ~Requesters() { join(); }
    // May be called twice, by the test and then by the destructor: threads already joined are
    // skipped.
    void join()
    {
        stop = true;
        for (std::thread& thread : threads)
            if (thread.joinable())
                thread.join();
    }

    std::atomic<bool> stop{false};
    std::atomic<int> notRunning{0}, hung{0}, answered{0}, failed{0}, foreign{0};
    std::vector<std::thread> threads;
};

// True when the connect finished within 10 s with code 0; a timeout and an error both give false.
bool connected(Controller& controller, uint16_t port)
{
    const auto result = controller.asyncConnect("127.0.0.1", port);
    return result.wait_for(boost::chrono::seconds(10)) == boost::future_status::ready && result.get().code == 0;
}

TEST(KdkControllerImplThreads, requests_in_flight_survive_connect_disconnect_and_reconnect)
{
    FakeRobot robot;
    robot.setRecording(false);
    answerConnectLate(robot);
    const auto controller = sharedController();
    // Starts before the first connect, so requests also meet a controller that is not running.
    // Declared after the robot and the controller, it is destroyed, and its threads joined, before
    // them.
    Requesters requesters(*controller);
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(connected(*controller, robot.port()));
        controller->setPollIntervals();
        std::this_thread::sleep_for(milliseconds(30));
        // Every other round connects again without a disconnect first.
        if (round % 2 == 0)
            controller->disconnect();
    }
    // The last round is an odd one and leaves its connection open.
    controller->disconnect();
    // The counters are final once the threads have ended.
    requesters.join();
    EXPECT_EQ(requesters.hung, 0);
    EXPECT_EQ(requesters.foreign, 0);
    EXPECT_GT(requesters.answered, 0);
    EXPECT_EQ(controller->state(), ControllerState::disconnected);
    EXPECT_FALSE(controller->getPlatformClient());
}

TEST(KdkControllerImplThreads, disconnects_from_several_threads_end_the_connection_once)
{
    FakeRobot robot;
    answerConnectLate(robot);
    const auto controller = sharedController();
    ASSERT_TRUE(connected(*controller, robot.port()));
    controller->setPollIntervals();
    // Atomic because a lambda connected without a receiver object runs in whichever thread emits
    // the signal.
    std::atomic<int> disconnectedSignals{0};
    QObject::connect(controller->getSignalAgent(),
                     &pilot_deck::NrvnRobotControllerSignalAgent::signalRobotControllerDisconnected,
                     [&](const QString&) { ++disconnectedSignals; });
    std::vector<std::thread> stoppers;
    for (int i = 0; i < 4; ++i)
        stoppers.emplace_back([&] { controller->disconnect(); });
    for (std::thread& stopper : stoppers)
        stopper.join();
    EXPECT_EQ(controller->state(), ControllerState::disconnected);
    // One stop sequence: the signal comes once (none when the stop won the race
    // against the initialisation).
    EXPECT_LE(disconnectedSignals, 1);
}

TEST(KdkControllerImplThreads, controller_dropped_while_connected_stops_its_work_thread)
{
    FakeRobot robot;
    answerConnectLate(robot);
    auto controller = sharedController();
    ASSERT_TRUE(connected(*controller, robot.port()));
    controller->setPollIntervals();
    // A weak pointer watches the client without keeping it alive.
    const boost::weak_ptr<robot_platforms::detail::KaironAsyncClient> client = controller->getPlatformClient();
    // Drops the test's reference while polling is on and without a disconnect, so the controller
    // has to stop its thread by itself.
    controller.reset();
    // The work thread ran its clean-up before the object went.
    EXPECT_TRUE(pilotdeck::test::expiresWithin(client));
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
