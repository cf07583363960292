// The self-healing system-event reader over the TCP client's diagnosis channel
// and the fake robot's diagnosis service: lazy subscribe, one retry per read.
#include "robot_platforms/objects/system_event_provider_impl.h"

#include "robot_platforms/kairon_diagnosis_provider.h"
#include "robot_platforms/objects/system_event_provider.h"
#include "support/connected_client.h"
#include "support/fake_diagnosis_service.h"
#include "support/json_text.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace vemo::robot_platforms::objects {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::FakeDiagnosisService;
using pilotdeck::test::FakeRobot;
using pilotdeck::test::parseJson;
using Names = std::vector<std::string>;

// The codes 7 and 8 are what readers are expected to deliver; the timestamps do not appear in
// their results. failReadsOf splices this text into a reply, so it must stay a complete JSON
// array.
const char* const TWO_EVENTS = R"([{"timestamp":1,"payload":{"internalSystemEvent":7}},
                                   {"timestamp":2,"payload":{"internalSystemEvent":8}}])";

// The member order matters. The service and the client behind the provider both need the robot
// when they are constructed, and destruction in reverse order ends the provider before the service
// and the robot.
struct SystemEventProviderTest : ::testing::Test {
    FakeRobot robot;
    FakeDiagnosisService service{robot};
    boost::shared_ptr<features::DiagnosisProvider> provider =
        boost::make_shared<KaironDiagnosisProvider>(pilotdeck::test::connectedClient(robot));
    // Atomic because the subscribe handler that advances it need not run on the test's thread.
    std::atomic<int> nextId{3};

    // Scripts subscribe and unsubscribe only. A test that gets as far as reading has to call
    // failReadsOf first, with an empty list when no read should fail.
    void SetUp() override
    {
        // Every subscription gets a new id: 3, 4, ...
        service.on("topic/subscribe", [this](const Json::Value&) {
            Json::Value reply = parseJson(R"({"result":"success"})");
            // Assigning the id creates the "response" object as well. Fresh ids let a test see
            // which subscription a later read or unsubscribe refers to.
            reply["response"]["subscriptionId"] = nextId++;
            return reply;
        });
        service.on("subscription/unsubscribe", FakeDiagnosisService::successWithoutResponse());
    }

    // Reads of these subscription ids fail; the others get two events.
    void failReadsOf(std::vector<int> ids)
    {
        // The ids are captured by value because the handler outlives this call.
        service.on("subscription/read", [ids](const Json::Value& args) {
            for (int id : ids)
                if (args["subscriptionId"].asInt() == id)
                    return parseJson(R"({"result":"error","error":{"code":"not_found","message":"gone"}})");
            return parseJson(std::string(R"({"result":"success","response":)") + TWO_EVENTS + "}");
        });
    }

    // The expected texts list the keys alphabetically because JsonCpp keeps object members sorted.
    // An index past the last command throws from at() and fails the test.
    std::string argsOf(std::size_t index) const { return compactJson(service.commands().at(index).args); }
};

TEST_F(SystemEventProviderTest, first_read_subscribes_to_system_events_and_appends_their_codes)
{
    failReadsOf({});
    SystemEventProviderImpl reader(provider, 12);
    // The 100 already in the list shows that events are appended: 100, then 7 and 8 from each of
    // the two reads. The second read reuses the subscription, so there is one subscribe for two
    // reads.
    std::vector<int32_t> events{100};
    EXPECT_TRUE(reader.readEvents(events));
    EXPECT_TRUE(reader.readEvents(events));
    EXPECT_EQ(events, (std::vector<int32_t>{100, 7, 8, 7, 8}));
    EXPECT_EQ(service.names(), (Names{"topic/subscribe", "subscription/read", "subscription/read"}));
    EXPECT_EQ(argsOf(0), R"({"options":{"qos":"exact_once","timeoutInSeconds":12},"topic":"device/system/event"})");
    EXPECT_EQ(argsOf(1), R"({"readMultipleMessages":true,"subscriptionId":3,"timeoutInMs":0})");
}

TEST_F(SystemEventProviderTest, failed_read_subscribes_again_and_reads_once_more)
{
    // Only id 3 fails. The reader ends that subscription, gets id 4 from a new one and succeeds
    // there, all inside one readEvents call that returns true.
    failReadsOf({3});
    SystemEventProviderImpl reader(provider, 30);
    std::vector<int32_t> events;
    EXPECT_TRUE(reader.readEvents(events));
    EXPECT_EQ(events, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(service.names(), (Names{"topic/subscribe", "subscription/read", "subscription/unsubscribe",
                                      "topic/subscribe", "subscription/read"}));
    EXPECT_EQ(argsOf(2), R"({"subscriptionId":3})");
    EXPECT_EQ(argsOf(4), R"({"readMultipleMessages":true,"subscriptionId":4,"timeoutInMs":0})");
}

TEST_F(SystemEventProviderTest, second_failed_read_gives_false_without_a_third_attempt)
{
    // One call subscribes at most twice, so ids 3 and 4 are handed out and 5 is not reached.
    failReadsOf({3, 4, 5});
    std::vector<int32_t> events{1};
    {
        // The inner block ends the reader's life before the last checks. While it lives there are
        // five commands, since the second failure does not unsubscribe; its destructor then adds
        // the sixth, at index 5.
        SystemEventProviderImpl reader(provider, 30);
        EXPECT_FALSE(reader.readEvents(events));
        EXPECT_EQ(service.names(), (Names{"topic/subscribe", "subscription/read", "subscription/unsubscribe",
                                          "topic/subscribe", "subscription/read"}));
    }
    // Failed reads leave the caller's list as it was.
    EXPECT_EQ(events, std::vector<int32_t>{1});
    // The reader ends the subscription it still holds.
    EXPECT_EQ(service.names().back(), "subscription/unsubscribe");
    EXPECT_EQ(argsOf(5), R"({"subscriptionId":4})");
}

TEST_F(SystemEventProviderTest, refused_subscription_gives_false_and_reads_nothing)
{
    // This replaces the handler from SetUp. No read handler is scripted, as a failed subscribe
    // must end the call before a read.
    service.on("topic/subscribe", FakeDiagnosisService::error("no such topic"));
    SystemEventProvider handle(boost::make_shared<SystemEventProviderImpl>(provider, 30));
    std::vector<int32_t> events;
    EXPECT_FALSE(handle.readEvents(events));
    // A reply without an id is no subscription either.
    service.on("topic/subscribe", FakeDiagnosisService::successWithoutResponse());
    EXPECT_FALSE(handle.readEvents(events));
    // One subscribe per call: the retry covers a failed read, not a failed subscribe. With no id
    // held there is nothing to unsubscribe either.
    EXPECT_EQ(service.names(), (Names{"topic/subscribe", "topic/subscribe"}));
}

} // namespace
} // namespace vemo::robot_platforms::objects
