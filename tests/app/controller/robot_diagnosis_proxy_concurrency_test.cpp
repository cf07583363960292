// The diagnosis relay inside a running controller: the status thread reads the
// topic and calls the subscribers while the test thread subscribes and
// unsubscribes; the controller's clean-up unsubscribes on the robot.
#include "host_api/controller/controller.h"

#include "support/app/diagnosis_topic_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;
using Request = IRobotDiagnosisProxy::SubscriptionRequest<SystemEvent>;

// The condition is tested at least once and then about every 2 ms, so whatever it does besides
// testing is repeated each time. The steady clock keeps the deadline unaffected by changes of the
// system time.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Adds a connected controller to the diagnosis topic fixture. The helper returns null when
// connecting fails or takes over ten seconds, so a test must check the pointer before using it.
class RunningControllerDiagnosisTest : public DiagnosisTopicFixture {
protected:
    // A robot that answers the connect sequence and refuses every status poll.
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> connectedController()
    {
        Json::Value version;
        version["kdk_version"] = "3.1.0";
        Json::Value device;
        device["deviceID"] = "SN-39";
        // The fallback covers every request without a script of its own; the two replies below are
        // what lets the connect sequence succeed.
        robot.onOther(pilotdeck::test::FakeRobot::unsupported());
        robot.on("getkdkversion", pilotdeck::test::FakeRobot::reply(version));
        robot.on("getdeviceinfo", pilotdeck::test::FakeRobot::reply(device));
        robot_platforms::kairon::ctrl::ControllerOptions options;
        options.connectDeadline = 2000ms;
        options.deviceInfoWait = 1000ms;
        auto controller = robot_platforms::kairon::ctrl::Controller::create(options);
        const auto result = controller->asyncConnect("127.0.0.1", robot.port());
        // The bounded wait comes first, because get() on a pending future would block the test
        // without limit.
        if (result.wait_for(boost::chrono::seconds(10)) != boost::future_status::ready || result.get().code != 0)
            return nullptr;
        controller->setPollIntervals();
        return controller;
    }
};

TEST_F(RunningControllerDiagnosisTest, the_status_thread_delivers_while_subscribers_come_and_go)
{
    const auto controller = connectedController();
    ASSERT_TRUE(controller);
    IRobotDiagnosisProxy& proxy = controller->getDiagnosisProxy();
    // Atomic because the callback adds to it on the status thread while the test thread reads it.
    std::atomic<int> delivered{0};
    Request steady;
    steady.topic = "device/system/event";
    steady.interval = 100;
    steady.readMultipleMessages = true;
    steady.callback = [&](const SystemEventBatch& batch) { delivered += static_cast<int>(batch->size()); };
    ASSERT_TRUE(proxy.subscribe(steady)) << steady.error;

    std::atomic<int> passing{0};
    for (int round = 0; round < 5; ++round) {
        const int before = delivered.load();
        queueEvents(7, {17, 25});
        // Another subscriber comes and goes while the status thread may be calling.
        const bool arrived = eventually([&] {
            // The copy takes over topic and interval but gets its own callback, so its events do
            // not count towards delivered. It subscribes and leaves on each try of the condition,
            // many times a round if the events are slow to arrive.
            Request passer = steady;
            passer.callback = [&](const SystemEventBatch&) { ++passing; };
            EXPECT_TRUE(proxy.subscribe(passer)) << passer.error;
            proxy.unsubscribe(passer.handle);
            // Each round queues two events. Testing for equality makes an event delivered twice
            // fail as well, since the count would overshoot and the wait would run out.
            return delivered.load() == before + 2;
        });
        ASSERT_TRUE(arrived) << "round " << round;
    }
    // Five rounds of two events make 10: the steady subscriber lost none and got none twice,
    // whatever the passing ones did.
    EXPECT_EQ(delivered.load(), 10);

    // Steady never unsubscribes itself, so the final unsubscribe seen by the service has to come
    // from the controller's clean-up. The names are read after disconnect() for that reason.
    controller->disconnect();
    EXPECT_EQ(service.names().front(), "topic/subscribe");
    EXPECT_EQ(service.names().back(), "subscription/unsubscribe");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
