// The controller's diagnosis proxy on a stepped clock: topics shared by their
// subscribers over the fake robot's diagnosis service, and scripted topics for
// the intervals and the failure classes of a cycle.
#include "host_api/controller/robot_diagnosis_proxy.h"

#include "support/app/diagnosis_topic_fixture.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/source_log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;
using Request = IRobotDiagnosisProxy::SubscriptionRequest<SystemEvent>;
using Texts = std::vector<std::string>;

// A topic whose update runs a script; counts its updates and stops.
class ScriptedTopic : public IRobotDiagnosisProxy::ITopicProxy {
public:
    explicit ScriptedTopic(std::string topic) : topic_(std::move(topic)) {}

    const std::string& topic() const override { return topic_; }
    // Subscribes nowhere and cannot fail, so what a test sees of this topic depends on its script
    // alone.
    bool start(std::string&, boost::shared_ptr<IRobotDiagnosisProxy::TopicManager>,
               IRobotDiagnosisProxy::SubscriptionOptions, bool) override
    {
        return true;
    }
    void update() override
    {
        // Counted before the script runs, because the script may throw and a failed update must
        // still show in the count.
        ++updates;
        if (script)
            script();
    }
    void stop() override { ++stops; }
    bool addSubscriber(IRobotDiagnosisProxy::SubscriptionRequestBase&, uint64_t) override { return true; }
    void removeSubscriber(uint64_t) override {}

    // May stay empty, and update() then only counts. Tests set it after creation, through the
    // pointer that scripted() returns.
    std::function<void()> script;
    int updates = 0;
    int stops = 0;

private:
    const std::string topic_;
};

// Keeps the last topic it made under its concrete type, so a test can set the script and read the
// counters that the ITopicProxy interface does not show.
class ScriptedFactory : public IRobotDiagnosisProxy::ITopicProxyFactory {
public:
    boost::shared_ptr<IRobotDiagnosisProxy::ITopicProxy> createTopicProxy(const std::string& topic) override
    {
        made = boost::make_shared<ScriptedTopic>(topic);
        return made;
    }
    boost::shared_ptr<ScriptedTopic> made;
};

class RobotDiagnosisProxyTest : public DiagnosisTopicFixture {
protected:
    // The client belongs to the base fixture and is already built at this point. Without a
    // platform the proxy refuses to create topics, as the first test shows with its unconnected
    // one.
    RobotDiagnosisProxyTest() { proxy.setPlatform(client); }

    // The proxy reads this value through its clock callback, so a step counts at once, even when a
    // topic's script makes it in the middle of a cycle.
    void advance(std::chrono::nanoseconds step) { now += step; }

    // Registers a topic without a script and returns the concrete object. The result is null if
    // the proxy did not ask the factory, so callers pass a name the proxy does not hold at that
    // moment.
    boost::shared_ptr<ScriptedTopic> scripted(const std::string& topic, unsigned intervalMs)
    {
        ScriptedFactory factory;
        std::string error;
        EXPECT_TRUE(proxy.getOrCreateTopicProxy(error, topic, factory, intervalMs, {}, true)) << error;
        return factory.made;
    }

    // Only fills in a request. The test passes it to subscribe() as a named object, because the
    // handle and the error are read from that same object afterwards.
    Request systemEvents(Request::Callback callback, unsigned intervalMs = 1000)
    {
        Request request;
        request.topic = "device/system/event";
        request.interval = intervalMs;
        request.readMultipleMessages = true;
        request.callback = std::move(callback);
        return request;
    }

    // The relay's lines since the last call, the capture's marker left out.
    Texts logLines()
    {
        // Each call leaves its own marker in the capture, and seenLines must step over it. With
        // lines A and B the first call sees A, B, marker, returns two lines and sets seenLines to
        // 3. After a further line C the next call has A, B, marker, C once the new marker is
        // popped, and starts at index 3, which is C. The min() keeps the start iterator inside the
        // vector.
        Texts texts = log.texts();
        texts.pop_back();
        Texts fresh(texts.begin() + static_cast<std::ptrdiff_t>(std::min(seenLines, texts.size())), texts.end());
        seenLines = texts.size() + 1;
        return fresh;
    }

    pilotdeck::test::SourceLogCapture log{relayLog};
    std::size_t seenLines = 0;
    std::chrono::nanoseconds now = 5s;
    // Declared last because its clock reads now, and because members are destroyed in reverse
    // order: the log capture and the clock value are still there while the proxy goes and stops
    // its topics.
    RobotDiagnosisProxy proxy{[this] { return now; }};
};

TEST_F(RobotDiagnosisProxyTest, a_topic_needs_a_name_and_a_connection)
{
    RobotDiagnosisProxy unconnected([this] { return now; });
    ScriptedFactory factory;
    std::string error;
    EXPECT_FALSE(proxy.getOrCreateTopicProxy(error, "", factory, 100, {}, true));
    EXPECT_EQ(error, "topic string is empty");
    EXPECT_FALSE(unconnected.getOrCreateTopicProxy(error, "t", factory, 100, {}, true));
    EXPECT_EQ(error, "Diagnosis Topic Manager not initialized");
    scripted("t", 100);
    // Gives up the connection along with the topics. This proxy had a platform from the fixture,
    // yet the next creation fails with the same error as on one that never had any.
    proxy.reset();
    EXPECT_FALSE(proxy.findTopicProxy("t"));
    EXPECT_FALSE(proxy.getOrCreateTopicProxy(error, "u", factory, 100, {}, true));
    EXPECT_EQ(error, "Diagnosis Topic Manager not initialized");
    // The whole list is compared, so it also shows that neither the refused creations nor the
    // reset of a scripted topic writes a line.
    EXPECT_EQ(logLines(), (Texts{"diagnosis topic \"t\" subscribed."}));
}

TEST_F(RobotDiagnosisProxyTest, a_topic_is_read_once_more_than_its_interval_has_passed)
{
    struct Case {
        unsigned requested;
        int64_t usedMs;
    };
    // Requests below 100 ms are raised to 100, so 0, 50 and 99 behave like 100; a larger request
    // is used as it is.
    const Case cases[] = {{0, 100}, {50, 100}, {99, 100}, {100, 100}, {1000, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        const std::string name = "interval " + std::to_string(c.requested);
        const auto topic = scripted(name, c.requested);
        proxy.update();  // a new topic is due at once
        EXPECT_EQ(topic->updates, 1);
        // For an interval of 100 the elapsed time is now 100.999 ms, which counts as 100 and is
        // not more than 100. The microsecond added below makes it 101, and the topic is read.
        advance(std::chrono::milliseconds(c.usedMs) + 999us);
        proxy.update();  // whole milliseconds: exactly the interval is not enough
        EXPECT_EQ(topic->updates, 1);
        advance(1us);
        proxy.update();
        EXPECT_EQ(topic->updates, 2);
        // Takes the finished case out of the proxy, so later cycles run the topic of their own
        // case only.
        proxy.removeTopicProxy(name);
    }
}

TEST_F(RobotDiagnosisProxyTest, a_lost_connection_ends_the_cycle_and_keeps_every_topic)
{
    const struct {
        const char* label;
        std::function<void()> lose;
    } cases[] = {
        {"timed out", [] { throw robot_platforms::ConnectionTimeOutException("timed out"); }},
        {"lost", [] { throw robot_platforms::ConnectionLostException("lost"); }},
        {"failed", [] { throw robot_platforms::ConnectionFailException("failed"); }},
    };
    // The names do not settle which topic runs first. The first cycle therefore records the order,
    // and the cases below break whichever topic ran second.
    std::vector<boost::shared_ptr<ScriptedTopic>> topics{scripted("a", 100), scripted("b", 100), scripted("c", 100)};
    std::vector<ScriptedTopic*> order;
    for (const auto& topic : topics)
        topic->script = [&order, raw = topic.get()] { order.push_back(raw); };
    proxy.update();
    ASSERT_EQ(order.size(), 3u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The replaced script no longer records itself, but the first topic's still does. It only
        // appends to order, so indexes 0 to 2 keep naming the same topics.
        order[1]->script = c.lose;
        advance(101ms);
        EXPECT_THROW(proxy.update(), system::detail::ExceptionBase);
        // The first topic ran before the failure and the third was not reached. In the first case
        // the counts are 2 and 1.
        EXPECT_EQ(order[2]->updates, order[0]->updates - 1);
        // Levels the counters again, so that the next case can expect a difference of exactly one.
        order[2]->updates = order[0]->updates;
    }
    for (const char* name : {"a", "b", "c"})
        EXPECT_TRUE(proxy.findTopicProxy(name)) << name;
}

TEST_F(RobotDiagnosisProxyTest, other_sdk_failures_keep_the_topic_at_its_interval)
{
    const auto topic = scripted("t", 100);
    topic->script = [] { throw robot_platforms::ParseInvalidException("not an array"); };
    proxy.update();
    proxy.update();  // no retry at the very next cycle
    // The failed read has set the topic's time like a good one would, so only this step makes it
    // due again: two updates from three cycles.
    advance(101ms);
    proxy.update();
    EXPECT_EQ(topic->updates, 2);
    EXPECT_TRUE(proxy.findTopicProxy("t"));
    EXPECT_EQ(topic->stops, 0);
    const Texts lines = logLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                // Searching backwards from position 0 is a prefix test. The text
                                // between the prefix and the exception's name is left open.
                                return line.rfind("topic \"t\" update failed, ", 0) == 0 &&
                                       line.find("ParseInvalidException: not an array") != std::string::npos;
                            }),
              2)
        << ::testing::PrintToString(lines);
}

TEST_F(RobotDiagnosisProxyTest, other_failures_remove_the_topic_and_the_next_cycle_counts_again)
{
    // The second case throws an int, which carries no message, so its line ends in a fixed text
    // instead of a type and a reason.
    const struct {
        const char* label;
        std::function<void()> fail;
        const char* line;
    } cases[] = {
        {"std", [] { throw std::out_of_range("index 3"); },
         "topic \"bad\" update failed, std::out_of_range: index 3"},
        {"other", [] { throw 42; }, "topic \"bad\" update failed, unknown exception"},
    };
    const auto good = scripted("good", 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The name is free again in the second case because the first one got its topic removed.
        // This pointer keeps the object alive, so its stops can be read after the proxy has let it
        // go.
        const auto bad = scripted("bad", 100);
        // Slow: the cycle after a change logs each topic's time.
        good->script = [this] { advance(7ms); };
        bad->script = c.fail;
        advance(101ms);
        proxy.update();
        EXPECT_FALSE(proxy.findTopicProxy("bad"));
        EXPECT_EQ(bad->stops, 1);
        const Texts lines = logLines();
        // Searched one by one, since the order of the two topics is not assumed and the first case
        // also holds the line for subscribing "good".
        for (const char* line : {"diagnosis topic \"bad\" subscribed.", "topic count:2", c.line, "good time cost:7"})
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
        advance(101ms);
        proxy.update();
        // Losing "bad" was a change too, so this cycle counts again and finds one topic. An exact
        // match shows that nothing more is said of the removed one.
        EXPECT_EQ(logLines(), (Texts{"topic count:1", "good time cost:7"}));
    }
}

TEST_F(RobotDiagnosisProxyTest, two_subscribers_share_one_robot_subscription)
{
    Texts journal;
    Request first = systemEvents([&](const SystemEventBatch& batch) {
        journal.push_back("first " + std::to_string(codesOf(batch).at(0)));
    });
    Request second = systemEvents(
        [&](const SystemEventBatch& batch) { journal.push_back("second " + std::to_string(codesOf(batch).at(0))); },
        100);
    // Differs from the first request in interval, read mode and timeout, so the arguments checked
    // below tell whose settings the shared topic uses.
    second.readMultipleMessages = false;
    second.options.timeoutInSeconds = 5;
    ASSERT_TRUE(proxy.subscribe(first)) << first.error;
    proxy.update();
    // Drops the lines of the first subscription and its first cycle; the check for an empty log
    // below then speaks of the second subscriber alone.
    logLines();
    ASSERT_TRUE(proxy.subscribe(second)) << second.error;
    EXPECT_EQ(second.handle.subscriberId, first.handle.subscriberId + 1);
    EXPECT_EQ(second.handle.topic, "device/system/event");
    queueEvents(7, {17});
    advance(1001ms);
    proxy.update();
    EXPECT_EQ(journal, (Texts{"first 17", "second 17"}));
    // The second changed nothing: no request, no line, no recount.
    EXPECT_EQ(service.names(), (Names{"topic/subscribe", "subscription/read", "subscription/read"}));
    // The third command is the read after the second request joined. It still asks for multiple
    // messages with a timeout of 0, the first request's settings, not the 5 seconds of the second.
    EXPECT_EQ(argsOf(2), R"({"readMultipleMessages":true,"subscriptionId":7,"timeoutInMs":0})");
    EXPECT_TRUE(logLines().empty());

    // Without subscribers the topic is still read.
    proxy.unsubscribe(first.handle);
    proxy.unsubscribe(second.handle);
    queueEvents(7, {25});
    advance(1001ms);
    proxy.update();
    // Event 25 was queued and the read went out, but with both handles gone neither callback ran.
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(service.names().back(), "subscription/read");
}

TEST_F(RobotDiagnosisProxyTest, the_robots_error_reply_to_a_read_drops_the_topic)
{
    Request request = systemEvents([](const SystemEventBatch&) {});
    ASSERT_TRUE(proxy.subscribe(request)) << request.error;
    // The reply's message becomes the text of a std::runtime_error, which puts it among the
    // failures that remove a topic. The code "gone" is not part of the logged line.
    queueReply(7, pilotdeck::test::parseJson(R"({"result":"error","error":{"code":"gone","message":"expired"}})"));
    proxy.update();
    EXPECT_FALSE(proxy.findTopicProxy("device/system/event"));
    EXPECT_EQ(service.names(), (Names{"topic/subscribe", "subscription/read", "subscription/unsubscribe"}));
    const Texts lines = logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "topic \"device/system/event\" update failed, std::runtime_error: expired"),
              lines.end())
        << ::testing::PrintToString(lines);
}

TEST_F(RobotDiagnosisProxyTest, a_subscriber_may_drop_its_own_topic_during_the_batch)
{
    int calls = 0;
    Request request = systemEvents([&](const SystemEventBatch&) {
        ++calls;
        // Removes the topic while its own update is still on the stack. The unsubscribe must wait
        // until the cycle lets go of it, or the object would vanish under the running callback.
        proxy.removeTopicProxy("device/system/event");
        // Still subscribed on the robot: the cycle's snapshot holds the topic.
        EXPECT_EQ(service.names().back(), "subscription/read");
    });
    ASSERT_TRUE(proxy.subscribe(request)) << request.error;
    queueEvents(7, {17});
    proxy.update();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(proxy.findTopicProxy("device/system/event"));
    // The unsubscribe follows the read and is sent once, although the removal was asked for before
    // the read's batch was finished.
    EXPECT_EQ(service.names(), (Names{"topic/subscribe", "subscription/read", "subscription/unsubscribe"}));
}

TEST_F(RobotDiagnosisProxyTest, a_topic_keeps_the_payload_type_it_was_made_with)
{
    Request request = systemEvents([](const SystemEventBatch&) {});
    ASSERT_TRUE(proxy.subscribe(request));
    IRobotDiagnosisProxy::SubscriptionRequest<OtherPayload> other;
    other.topic = "device/system/event";
    other.callback = [](const auto&) {};
    // The name matches an existing topic, but its messages are decoded as another type, so sharing
    // is refused and the handle stays empty.
    EXPECT_FALSE(proxy.subscribe(other));
    EXPECT_EQ(other.error, "topic \"device/system/event\" was subscribed with another payload type");
    EXPECT_TRUE(other.handle.topic.empty());
}

TEST_F(RobotDiagnosisProxyTest, reset_unsubscribes_each_topic_once_and_goes_on_past_a_failure)
{
    Request events = systemEvents([](const SystemEventBatch&) {});
    Request other = systemEvents([](const SystemEventBatch&) {});
    other.topic = "device/other";
    ASSERT_TRUE(proxy.subscribe(events));
    ASSERT_TRUE(proxy.subscribe(other));
    // The fake service numbers subscriptions from 7, so 8 is "device/other", the second one made.
    // Only its unsubscribe is refused.
    service.on("subscription/unsubscribe", [](const Json::Value& args) {
        return pilotdeck::test::parseJson(args["subscriptionId"].asInt() == 8
                                              ? R"({"result":"error","error":{"code":"c","message":"busy"}})"
                                              : R"({"result":"success"})");
    });
    proxy.reset();
    // The refused one is tried once more as its subscription goes.
    std::vector<int> unsubscribed;
    for (const auto& command : service.commands())
        if (command.command == "subscription/unsubscribe")
            unsubscribed.push_back(command.args["subscriptionId"].asInt());
    // Sorted because the order in which reset() walks the topics is not part of what is tested.
    std::sort(unsubscribed.begin(), unsubscribed.end());
    EXPECT_EQ(unsubscribed, (std::vector<int>{7, 8, 8}));
    const Texts lines = logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "stop topic \"device/other\" failed, busy"), lines.end())
        << ::testing::PrintToString(lines);
    EXPECT_FALSE(proxy.findTopicProxy("device/system/event"));
}

TEST(RobotDiagnosisProxyIds, ids_never_repeat_across_proxies)
{
    RobotDiagnosisProxy a;
    RobotDiagnosisProxy b;
    // Other tests in this process may have taken ids already, so only the distance from the first
    // one is checked. Alternating between the proxies shows that they draw from one counter.
    const uint64_t first = a.nextSubscriberId();
    EXPECT_EQ(b.nextSubscriberId(), first + 1);
    EXPECT_EQ(a.nextSubscriberId(), first + 2);
}

TEST(RobotDiagnosisProxyIds, the_first_id_of_a_run_is_one)
{
    // Runs this test alone in a fresh process of the test binary, where no id was taken yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process reports through its exit code: 0 when the id was 1, otherwise 1, which
    // fails the expectation.
    EXPECT_EXIT(std::exit(RobotDiagnosisProxy().nextSubscriberId() == 1 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
