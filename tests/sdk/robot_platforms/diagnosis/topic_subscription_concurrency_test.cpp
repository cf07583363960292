// Subscription handles over the diagnosis channel of the TCP client and the
// fake robot's diagnosis service: reads, moves and the one unsubscribe.
#include "robot_platforms/diagnosis/topic_subscription.h"

#include "robot_platforms/diagnosis/system_event_message.h"
#include "robot_platforms/kairon_diagnosis_provider.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/connected_client.h"
#include "support/fake_diagnosis_service.h"
#include "support/json_text.h"
#include "support/source_log_capture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::diagnosis {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::FakeDiagnosisService;
using pilotdeck::test::FakeRobot;
using pilotdeck::test::parseJson;
using Event = core::DiagnosisInfoInternalSystemEvent;
using Subscription = TopicSubscription<Event>;
using Messages = std::vector<message::Message<Event>>;

struct TopicSubscriptionTest : ::testing::Test {
    // The order of these members matters: the service is built on the robot, and the manager's
    // client connects to it. Destruction runs the other way round, so the manager goes first.
    FakeRobot robot;
    FakeDiagnosisService service{robot};
    boost::shared_ptr<TopicManager> manager =
        TopicManager::create(boost::make_shared<KaironDiagnosisProvider>(pilotdeck::test::connectedClient(robot)));

    // A handle that still holds a subscription sends an unsubscribe when it goes, so every test
    // starts with a success scripted for it. Tests of the failing case replace this answer.
    void SetUp() override
    {
        service.on("subscription/unsubscribe", FakeDiagnosisService::successWithoutResponse());
    }

    Subscription subscribe(int32_t id)
    {
        // The scripted reply decides the id, so a test can tell its subscriptions apart in the
        // recorded commands.
        service.on("topic/subscribe", FakeDiagnosisService::success(parseJson(
                                          R"({"subscriptionId":)" + std::to_string(id) + "}")));
        return manager->subscribe<Event>("device/system/event", records::SubscriptionOptions{});
    }

    // The args of every command of that name, compact.
    std::vector<std::string> argsOf(const std::string& name) const
    {
        // Filters the service's record and keeps its order, so the size of the result is also the
        // number of such commands.
        std::vector<std::string> args;
        for (const FakeDiagnosisService::Command& command : service.commands())
            if (command.command == name)
                args.push_back(compactJson(command.args));
        return args;
    }
};

std::string text(const Messages& messages)
{
    // Gives "timestamp:event " for each message, so one comparison covers count, order and
    // content.
    std::string out;
    for (const auto& message : messages)
        out += std::to_string(message.timestamp) + ":" + std::to_string(message.payload.internalSystemEvent) + " ";
    return out;
}

TEST_F(TopicSubscriptionTest, read_replaces_the_output_with_the_decodable_messages_in_reply_order)
{
    Subscription subscription = subscribe(3);
    // Of nine entries three can be decoded: the first, the fourth and the last. 4294967295 is the
    // largest unsigned 32-bit timestamp and is kept, while 4294967296 and -1 fall outside. A
    // missing payload gives event 0, but a payload that is no object spoils the entry, as does the
    // event 2147483648, one above the signed 32-bit maximum.
    service.on("subscription/read", FakeDiagnosisService::success(parseJson(R"([
        {"timestamp": 10, "payload": {"internalSystemEvent": 7}},
        null,
        {"timestamp": 4294967296, "payload": {"internalSystemEvent": 1}},
        {"timestamp": 4294967295},
        {"timestamp": 12, "payload": 5},
        {"timestamp": -1, "payload": {"internalSystemEvent": 2}},
        {"timestamp": 13, "payload": {"internalSystemEvent": 2147483648}},
        "event",
        {"timestamp": 14, "payload": {"internalSystemEvent": -4}}
    ])")));
    // Five old messages, none of which may survive the read.
    Messages out(5);
    pilotdeck::test::SourceLogCapture log("vemo.robot_platforms.diagnosis.TopicSubscription");
    subscription.read(out);
    EXPECT_EQ(text(out), "10:7 4294967295:0 14:-4 ");
    const std::vector<std::string> lines = log.texts();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("Skipped topic message ", 0) == 0; }),
              6);
    // The number is the entry's zero-based place in the reply, so 1 is the null in second place.
    EXPECT_TRUE(log.contains("Skipped topic message 1: null"));
    // Sent to compare the two kinds of read: this one clears the multiple flag and passes its
    // time-out on, where read sends none.
    subscription.readOne(out, 250);
    EXPECT_EQ(argsOf("subscription/read"),
              (std::vector<std::string>{R"({"readMultipleMessages":true,"subscriptionId":3})",
                                        R"({"readMultipleMessages":false,"subscriptionId":3,"timeoutInMs":250})"}));
}

TEST_F(TopicSubscriptionTest, failed_read_and_empty_handle_leave_the_output_as_it_was)
{
    // The size 2 is the marker: it must still be there after the empty handle's read and after
    // both failed ones.
    Messages out(2);
    // Without a subscription, read and unsubscribe return quietly and send no command.
    Subscription empty;
    empty.read(out);
    empty.unsubscribe();
    EXPECT_TRUE(service.commands().empty());
    EXPECT_FALSE(empty.isSubscribed());

    Subscription subscription = subscribe(3);
    service.on("subscription/read", FakeDiagnosisService::error("gone"));
    EXPECT_THROW(subscription.read(out), std::runtime_error);
    // A success whose response is one bare message. The manager insists on an array, so this is an
    // error and not a list of one.
    service.on("subscription/read", FakeDiagnosisService::success(parseJson(R"({"timestamp":1})")));
    EXPECT_THROW(subscription.read(out), ParseInvalidException);
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(TopicSubscriptionTest, each_subscription_is_ended_once_however_the_handles_move)
{
    {
        Subscription first = subscribe(5);
        // Move construction hands over subscription 5 and leaves the source empty, unlike the
        // assignment below.
        Subscription moved(std::move(first));
        EXPECT_FALSE(first.isSubscribed());
        EXPECT_TRUE(moved.isSubscribed());
        Subscription target = subscribe(6);
        // The source takes the target's subscription and ends it when it goes.
        target = std::move(moved);
        // The assignment swapped the two: target went from 6 to 5, and moved from 5 to 6.
        EXPECT_TRUE(moved.isSubscribed());
        // Through the reference the next line moves target onto itself, which must not lose
        // subscription 5.
        Subscription& same = target;
        target = std::move(same);
        EXPECT_TRUE(target.isSubscribed());
        // Nothing has been ended so far, the subscription that target gave up included; that
        // happens when the handles leave the block.
        EXPECT_TRUE(argsOf("subscription/unsubscribe").empty());
    }
    std::vector<std::string> ended = argsOf("subscription/unsubscribe");
    // Sorted because only the set of ended ids matters here, not the order in which the handles
    // are destroyed.
    std::sort(ended.begin(), ended.end());
    EXPECT_EQ(ended, (std::vector<std::string>{R"({"subscriptionId":5})", R"({"subscriptionId":6})"}));
}

TEST_F(TopicSubscriptionTest, failed_unsubscribe_keeps_the_subscription_for_a_second_try)
{
    Subscription subscription = subscribe(8);
    service.on("subscription/unsubscribe", FakeDiagnosisService::error("busy"));
    EXPECT_THROW(subscription.unsubscribe(), std::runtime_error);
    // Had the handle given up its id on the failure, nobody could end the subscription any more.
    EXPECT_TRUE(subscription.isSubscribed());
    service.on("subscription/unsubscribe", FakeDiagnosisService::successWithoutResponse());
    subscription.unsubscribe();
    EXPECT_FALSE(subscription.isSubscribed());
    // After the successful second try there is nothing left to end, so this adds no third command.
    subscription.close();
    EXPECT_EQ(argsOf("subscription/unsubscribe").size(), 2u);
}

TEST_F(TopicSubscriptionTest, destroying_a_subscription_whose_unsubscribe_fails_does_not_throw)
{
    // Replaces the success from SetUp before the handle exists, so its destructor meets the error.
    service.on("subscription/unsubscribe", FakeDiagnosisService::error("busy"));
    // The braces end the handle's life inside the checked statement.
    EXPECT_NO_THROW({ Subscription subscription = subscribe(2); });
    // The destructor did try, once; the failure was swallowed, not avoided.
    EXPECT_EQ(argsOf("subscription/unsubscribe"), std::vector<std::string>{R"({"subscriptionId":2})"});
}

// Holds every read until released; records the commands that reached it.
class GatedProvider : public features::DiagnosisProvider {
public:
    Json::Value sendCommand(const std::string& command, const Json::Value&, int32_t) override
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Recorded and announced before the wait below, so waitFor can tell that a read is inside
        // the provider while it is still held.
        commands_.push_back(command);
        changed_.notify_all();
        // Waiting gives up the mutex, so another command can be recorded and commands() can look
        // while the read is held. The five seconds keep a test that never releases from hanging.
        if (command == "subscription/read")
            changed_.wait_for(lock, std::chrono::seconds(5), [this] { return released_; });
        // A read needs an array, or the manager would reject the response.
        return command == "subscription/read" ? Json::Value(Json::arrayValue) : Json::Value();
    }
    Json::Value sendCommand(const std::string& command, const Json::Value& args) override
    {
        return sendCommand(command, args, defaultTimeoutMs);
    }

    bool waitFor(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Compares the total since construction, so waitFor(1) returns at once if a command has
        // already arrived. False means the time ran out.
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return commands_.size() >= count; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        // Arrivals and the release share one condition variable, so all waiters are woken and each
        // checks its own condition.
        changed_.notify_all();
    }
    std::vector<std::string> commands()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return commands_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> commands_;
    bool released_ = false;
};

TEST(TopicSubscriptionLock, unsubscribe_waits_for_a_running_read)
{
    auto provider = boost::make_shared<GatedProvider>();
    // Built directly with id 4 instead of through subscribe, so no subscribe command appears in
    // the record.
    Subscription subscription(TopicManager::create(provider), 4);
    Messages out;
    std::thread reader([&] { subscription.read(out); });
    // Makes sure the read is under way before the unsubscribe starts; otherwise the ender might
    // simply be first.
    ASSERT_TRUE(provider->waitFor(1));
    std::thread ender([&] { subscription.unsubscribe(); });
    // Long enough for an unsubscribe that did not wait to reach the provider.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(provider->commands(), std::vector<std::string>{"subscription/read"});
    // Lets the read return, which in turn lets the waiting unsubscribe go ahead.
    provider->release();
    reader.join();
    ender.join();
    // The unsubscribe did come, and after the read: it was delayed, not dropped.
    EXPECT_EQ(provider->commands(), (std::vector<std::string>{"subscription/read", "subscription/unsubscribe"}));
    EXPECT_FALSE(subscription.isSubscribed());
}

} // namespace
} // namespace vemo::robot_platforms::diagnosis
