// One diagnosis topic over the fake robot's diagnosis service: its robot-side
// subscription, its reads and the subscribers that every batch goes to.
#include "host_api/controller/i_robot_diagnosis_proxy.h"

#include "support/app/diagnosis_topic_fixture.h"
#include "support/source_log_capture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using TopicProxy = IRobotDiagnosisProxy::TopicProxy<SystemEvent>;
using Request = IRobotDiagnosisProxy::SubscriptionRequest<SystemEvent>;

// Puts one TopicProxy on the fixture's fake service. Tests start it, add subscribers, queue events
// and call update(), then compare the journal and the calls the service saw.
class TopicProxyTest : public DiagnosisTopicFixture {
protected:
    bool start(bool readMultiple)
    {
        // An earlier failure's text must not satisfy the next check when a test starts the topic
        // more than once.
        error.clear();
        return topic.start(error, manager, IRobotDiagnosisProxy::SubscriptionOptions{}, readMultiple);
    }

    // The request is a local, so the topic has to hold on to the callback itself after this
    // returns. Ids count up from 1; tests use the returned id to remove a subscriber or to find it
    // in the log.
    uint64_t addSubscriber(Request::Callback callback)
    {
        Request request;
        request.callback = std::move(callback);
        const uint64_t id = nextId++;
        EXPECT_TRUE(topic.addSubscriber(request, id));
        EXPECT_EQ(request.handle.topic, "device/system/event");
        EXPECT_EQ(request.handle.subscriberId, id);
        return id;
    }

    // Each call journals "<name> <codes...>".
    Request::Callback journalled(const std::string& name)
    {
        // The name is captured by copy because the tests pass a temporary, which is gone before
        // the first batch arrives.
        return [this, name](const SystemEventBatch& batch) {
            std::string line = name;
            for (int code : codesOf(batch))
                line += " " + std::to_string(code);
            journal.push_back(line);
            batches.push_back(batch);
        };
    }

    TopicProxy topic{"device/system/event"};
    std::string error;
    uint64_t nextId = 1;
    std::vector<std::string> journal;
    std::vector<SystemEventBatch> batches;
};

TEST_F(TopicProxyTest, start_subscribes_once_and_keeps_the_first_read_mode)
{
    ASSERT_TRUE(start(true));
    // A second start succeeds without a second subscribe call, and its false is ignored: the read
    // below still asks for multiple messages.
    EXPECT_TRUE(start(false));
    topic.update();
    EXPECT_EQ(service.names(), (Names{"topic/subscribe", "subscription/read"}));
    EXPECT_EQ(argsOf(0), R"({"options":{"qos":"at_most_once","timeoutInSeconds":30},"topic":"device/system/event"})");
    // The robot is asked not to wait for messages.
    EXPECT_EQ(argsOf(1), R"({"readMultipleMessages":true,"subscriptionId":7,"timeoutInMs":0})");
}

TEST_F(TopicProxyTest, failed_start_reports_the_reason_and_reads_nothing)
{
    struct Case {
        const char* label;
        Json::Value envelope;
        const char* errorPart;
    };
    const Case cases[] = {
        {"error reply", pilotdeck::test::parseJson(R"({"result":"error","error":{"code":"c","message":"no such topic"}})"),
         "no such topic"},
        {"no subscription id", pilotdeck::test::parseJson(R"({"result":"success","response":{}})"),
         "ParseInvalidException"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        service.on("topic/subscribe", pilotdeck::test::FakeDiagnosisService::envelope(c.envelope));
        EXPECT_FALSE(start(true));
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        // Without a subscription neither call may reach the robot: the list below holds two
        // subscribe attempts, no read and no unsubscribe. The second attempt also shows that a
        // failed topic can be started again.
        topic.update();
        topic.stop();
    }
    EXPECT_EQ(service.names(), (Names{"topic/subscribe", "topic/subscribe"}));
}

TEST_F(TopicProxyTest, every_subscriber_gets_the_same_batch_in_connection_order)
{
    ASSERT_TRUE(start(false));
    addSubscriber(journalled("a"));
    addSubscriber(journalled("b"));
    topic.update();  // nothing waiting: nobody is called
    queueEvents(7, {17});
    topic.update();
    EXPECT_EQ(journal, (std::vector<std::string>{"a 17", "b 17"}));
    ASSERT_EQ(batches.size(), 2u);
    // Equal pointers show that one batch object is shared, not copied per subscriber.
    EXPECT_EQ(batches[0].get(), batches[1].get());
    EXPECT_EQ(argsOf(1), R"({"readMultipleMessages":false,"subscriptionId":7,"timeoutInMs":0})");
}

TEST_F(TopicProxyTest, subscriber_changes_during_a_batch_count_from_the_next_one)
{
    ASSERT_TRUE(start(true));
    // Both ids are declared first because the callback captures them by reference and runs in
    // update(), after the assignments below.
    uint64_t self = 0;
    uint64_t later = 0;
    self = addSubscriber([&](const SystemEventBatch& batch) {
        journal.push_back("self " + std::to_string(codesOf(batch).at(0)));
        topic.removeSubscriber(self);
        topic.removeSubscriber(later);
        topic.removeSubscriber(999);  // not registered
        addSubscriber(journalled("added"));
    });
    later = addSubscriber(journalled("later"));
    // Batch 1 reaches self and later, though self removes both during the delivery, and skips the
    // subscriber added meanwhile. Batch 2 reaches just that new one.
    queueEvents(7, {1});
    topic.update();
    queueEvents(7, {2});
    topic.update();
    EXPECT_EQ(journal, (std::vector<std::string>{"self 1", "later 1", "added 2"}));
}

TEST_F(TopicProxyTest, a_failing_subscriber_costs_only_its_own_batch)
{
    pilotdeck::test::SourceLogCapture log(relayLog);
    ASSERT_TRUE(start(true));
    addSubscriber(journalled("first"));
    const uint64_t throwing = addSubscriber([](const SystemEventBatch&) { throw std::runtime_error("plug-in broke"); });
    // An empty callback is accepted at registration and fails when it is called, like the throwing
    // one.
    const uint64_t empty = addSubscriber(Request::Callback());
    addSubscriber(journalled("last"));
    queueEvents(7, {25});
    EXPECT_NO_THROW(topic.update());
    // A second batch shows that the failures did not cut first or last off from later deliveries.
    queueEvents(7, {17});
    EXPECT_NO_THROW(topic.update());
    EXPECT_EQ(journal, (std::vector<std::string>{"first 25", "last 25", "first 17", "last 17"}));
    const std::string prefix = "topic \"device/system/event\" subscriber ";
    EXPECT_TRUE(log.contains(prefix + std::to_string(throwing) + " failed, std::runtime_error: plug-in broke"));
    // Calling an empty boost::function throws bad_function_call, which Boost wraps in wrapexcept,
    // so the logged type name is the wrapped one.
    EXPECT_TRUE(log.contains(prefix + std::to_string(empty) +
                             " failed, boost::wrapexcept<boost::bad_function_call>: call to empty boost::function"));
}

TEST_F(TopicProxyTest, a_stopped_topic_reads_nothing_and_calls_nobody)
{
    ASSERT_TRUE(start(true));
    addSubscriber(journalled("a"));
    topic.stop();
    // Queued after stop(), the event stays unread although update() runs: the service sees an
    // unsubscribe for id 7 and no read.
    queueEvents(7, {17});
    topic.update();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(service.names(), (Names{"topic/subscribe", "subscription/unsubscribe"}));
    EXPECT_EQ(argsOf(1), R"({"subscriptionId":7})");
}

TEST_F(TopicProxyTest, a_request_of_another_payload_type_is_refused)
{
    IRobotDiagnosisProxy::SubscriptionRequest<OtherPayload> request;
    request.callback = [](const auto&) {};
    // The topic carries SystemEvent, so this request gets false, a message and a handle id still
    // at 0, which the fixture's own ids, counted from 1, do not use.
    EXPECT_FALSE(topic.addSubscriber(request, 1));
    EXPECT_EQ(request.error, "topic \"device/system/event\" was subscribed with another payload type");
    EXPECT_EQ(request.handle.subscriberId, 0u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
