// The system-event service in an application context with a fake robot
// manager and main service. Robots come with fake controllers whose real
// diagnosis proxies talk to the fake robot's diagnosis service through the TCP
// client; the test runs the status thread's update itself.
#include "robots/system_event_diagnosis_service.h"

#include "context/application_context.h"
#include "support/app/diagnosis_topic_fixture.h"
#include "support/app/fake_controller.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_robot_manager.h"
#include "support/app/stub_robot.h"
#include "support/source_log_capture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Texts = std::vector<std::string>;

// Sets up one service and one controller per test. A test fires the manager's connected event,
// which makes the service subscribe through the controller's diagnosis proxy, then calls deliver()
// to push event codes through that proxy to the service and its listeners.
class SystemEventDiagnosisServiceTest : public DiagnosisTopicFixture {
protected:
    SystemEventDiagnosisServiceTest()
    {
        context->addService(robots);
        context->addService(mainService);
        context->addService(events);
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(context->startAllServices());
        // The proxy needs its client before a robot connects: the subscribe request goes out
        // through it as soon as the connected event fires.
        controller->diagnosisProxy().setPlatform(client);
    }
    ~SystemEventDiagnosisServiceTest() override
    {
        // Services stop before the proxy is reset, so whatever they release on stopping still
        // finds the proxy as it was set up.
        context->stopAllServices();
        controller->diagnosisProxy().reset();
    }

    // Wraps the controller in a new robot on each call, so a disconnection here carries another
    // robot object than the connection did. Only the controller is the same.
    boost::shared_ptr<IRobot> robotWith(std::shared_ptr<FakeController> robotController)
    {
        return boost::make_shared<StubRobot>(std::move(robotController));
    }

    // The status thread's first cycle after the subscription, which reads the new topic at once.
    void deliver(const std::vector<int>& codes)
    {
        // The events are queued under 7, the subscription id that the read request names in the
        // first test.
        queueEvents(7, codes);
        controller->diagnosisProxy().update();
    }

    // The name has to match the topic in the subscribe request, or this would be false even while
    // subscribed.
    bool subscribed() { return static_cast<bool>(controller->diagnosisProxy().findTopicProxy("device/system/event")); }

    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    boost::shared_ptr<FakeRobotManager> robots = boost::make_shared<FakeRobotManager>();
    boost::shared_ptr<FakePilotDeckMain> mainService = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<SystemEventDiagnosisService> events = SystemEventDiagnosisService::create();
    std::shared_ptr<FakeController> controller = std::make_shared<FakeController>(nullptr, nullptr);
};

TEST_F(SystemEventDiagnosisServiceTest, map_events_resynchronise_the_map_before_listeners_hear_of_them)
{
    // The logger is named after the service id the context gave it.
    pilotdeck::test::SourceLogCapture log(events->getServiceId());
    Texts heard;
    // Two listeners show the order of calls, and each notes the sync count at the moment it hears
    // the event. The name is captured by value because the loop variable is gone by the time
    // events arrive.
    for (const char* name : {"first", "second"})
        events->connectSystemEvent([&, name](const core::DiagnosisInfoInternalSystemEvent& event) {
            heard.push_back(std::string(name) + " " + std::to_string(event.internalSystemEvent) + " after " +
                            std::to_string(controller->fullMapSyncCount()) + " syncs");
        });
    robots->robotConnectedEvent().fire(robotWith(controller));
    EXPECT_EQ(argsOf(0), R"({"options":{"qos":"at_most_once","timeoutInSeconds":30},"topic":"device/system/event"})");
    deliver({25, 17, 3});
    EXPECT_EQ(argsOf(1), R"({"readMultipleMessages":true,"subscriptionId":7,"timeoutInMs":0})");
    // Codes 25 and 17 each raise the sync count before any listener runs, to 1 and then to 2. Code
    // 3 leaves it at 2 and is only passed on.
    EXPECT_EQ(heard, (Texts{"first 25 after 1 syncs", "second 25 after 1 syncs", "first 17 after 2 syncs",
                            "second 17 after 2 syncs", "first 3 after 2 syncs", "second 3 after 2 syncs"}));
    const std::vector<MessageBoxRequest> boxes = mainService->boxes();
    // Three events were delivered, yet only one box may be asked for.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Loop Closure");
    EXPECT_EQ(boxes[0].text, "Loop closure done");
    EXPECT_TRUE(boxes[0].showYes);
    EXPECT_EQ(boxes[0].yesText, "");
    EXPECT_FALSE(boxes[0].showNo);
    EXPECT_EQ(log.texts(), (Texts{"map looped, requireDataSync", "set map done, requireDataSync", "end of test 1"}));
}

TEST_F(SystemEventDiagnosisServiceTest, a_robot_without_controller_leaves_events_unhandled_but_heard)
{
    int heard = 0;
    events->connectSystemEvent([&](const core::DiagnosisInfoInternalSystemEvent&) { ++heard; });
    robots->robotConnectedEvent().fire(robotWith(controller));
    // The null controller takes the place of the one the service held, while the first robot's
    // topic stays subscribed. The event therefore still arrives and is heard, but there is no
    // controller to resynchronise and no box appears.
    robots->robotConnectedEvent().fire(robotWith(nullptr));
    deliver({25});
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(controller->fullMapSyncCount(), 0);
    EXPECT_TRUE(mainService->boxes().empty());
    // No controller held: the disconnection leaves the first robot's topic alone.
    robots->robotDisconnectedEvent().fire(robotWith(controller));
    EXPECT_TRUE(subscribed());
}

TEST_F(SystemEventDiagnosisServiceTest, a_disconnection_drops_the_topic_once)
{
    // Taken as the baseline: the subscription adds one owner of the service, and dropping the
    // topic must give it back, or the proxy would keep the service alive.
    const long holders = events.use_count();
    robots->robotConnectedEvent().fire(robotWith(controller));
    EXPECT_EQ(events.use_count(), holders + 1);  // the topic's subscriber
    robots->robotDisconnectedEvent().fire(robotWith(controller));
    // The repeat must change nothing; the service names below hold one unsubscribe, not two.
    robots->robotDisconnectedEvent().fire(robotWith(controller));
    EXPECT_FALSE(subscribed());
    EXPECT_EQ(events.use_count(), holders);
    EXPECT_EQ(service.names(), (Names{"topic/subscribe", "subscription/unsubscribe"}));
}

TEST_F(SystemEventDiagnosisServiceTest, a_restarted_service_follows_each_robot_event_once)
{
    ASSERT_TRUE(context->stopService(events));
    robots->robotConnectedEvent().fire(robotWith(controller));
    // A stopped service must not react to a connection.
    EXPECT_FALSE(subscribed());
    ASSERT_TRUE(context->startService(events));
    robots->robotConnectedEvent().fire(robotWith(controller));
    deliver({17});
    // A restart that left the earlier signal connection in place beside the new one would handle
    // the event twice and give 2.
    EXPECT_EQ(controller->fullMapSyncCount(), 1);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
