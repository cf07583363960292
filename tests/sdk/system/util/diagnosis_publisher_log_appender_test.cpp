/*
 * Checks that log records handed to the appender reach subscribers of a diagnosis topic. Each test
 * drives both ends: records enter through the appender, while subscribing and reading go through
 * the command interface of the DiagnosisManager singleton. A subscription has to come before the
 * append, since records logged with nobody subscribed are dropped. The topic can also be inspected
 * directly for its sequence numbers and held range.
 */
#include "system/util/diagnosis_publisher_log_appender.h"

#include "system/util/diagnosis_manager.h"

#include <gtest/gtest.h>

namespace vemo::system::util {
namespace {

using LogPayload = vemo::system::util::diagnosis::LogData;

class DiagnosisPublisherLogAppenderTest : public ::testing::Test {
protected:
    // The running test's name becomes part of the topic name, so subscriptions and sequence
    // numbers held by the process-wide managers do not leak from one test into another.
    explicit DiagnosisPublisherLogAppenderTest()
        : topicName("publisher-test/" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())),
          appender(LOG_LEVEL_DEBUG, topicName)
    {
    }

    Json::Value command(const std::string& name, const Json::Value& args)
    {
        return DiagnosisManager::getInstance()->dispatchDiagnosisCommand(name, args);
    }

    int32_t subscribe()
    {
        Json::Value args;
        args["topic"] = topicName;
        args["options"]["qos"] = "at_least_once";
        Json::Value reply = command("topic/subscribe", args);
        EXPECT_EQ(reply["result"], "success") << reply;
        return reply["response"]["subscriptionId"].asInt();
    }

    Json::Value readAll(int32_t id)
    {
        Json::Value args;
        args["subscriptionId"] = id;
        args["readMultipleMessages"] = true;
        args["timeoutInMs"] = 0;
        return command("subscription/read", args)["response"];
    }

    void append(const std::string& source, LogLevel level, const std::string& text)
    {
        appender.append(std::make_shared<const vemo::system::util::LogData>(source, level, text));
    }

    std::shared_ptr<DiagnosisPublisherLogAppender::Topic> topic()
    {
        return vemo::message::TopicManager::getInstance("diagnosis")->getTopic<LogPayload>(topicName);
    }

    // Must stay declared before the appender: members are initialised in declaration order, and
    // the appender is constructed from this name.
    const std::string topicName;
    DiagnosisPublisherLogAppender appender;
};

TEST_F(DiagnosisPublisherLogAppenderTest, records_without_subscriber_are_not_kept)
{
    EXPECT_EQ(appender.getTopic(), topicName);
    append("vemo.test", LOG_LEVEL_INFO, "nobody listens");
    EXPECT_EQ(topic()->latestSeqNum(), 0);
    EXPECT_EQ(topic()->heldRange().first, -1);
}

TEST_F(DiagnosisPublisherLogAppenderTest, records_after_a_subscription_are_published_with_rising_numbers)
{
    append("vemo.test", LOG_LEVEL_INFO, "before");
    int32_t id = subscribe();
    append("vemo.system.io.FileStream", LOG_LEVEL_ERROR, "write failed");
    append("vemo.test", LOG_LEVEL_DEBUG, "second");
    // The record logged before the subscription got no number, so the two later ones make the
    // latest number 2.
    EXPECT_EQ(topic()->latestSeqNum(), 2);
    Json::Value messages = readAll(id);
    ASSERT_EQ(messages.size(), 2u);
    Json::Value expected;
    expected["logSource"] = "vemo.system.io.FileStream";
    expected["logLevel"] = 3;
    expected["logMessage"] = "write failed";
    // Comparing the whole object also fails on additional payload fields. The timestamp sits
    // beside the payload, not in it.
    EXPECT_EQ(messages[0]["payload"], expected);
    EXPECT_TRUE(messages[0]["timestamp"].isUInt());
}

TEST_F(DiagnosisPublisherLogAppenderTest, json_records_are_published_as_their_compact_text)
{
    int32_t id = subscribe();
    // Kept non-const because the JSON text is set after construction.
    auto record = std::make_shared<vemo::system::util::LogData>("vemo.test", LOG_LEVEL_WARN);
    record->setJsonLogByStringOfJson("{ \"a\" : [1, 2] }\n");
    appender.append(record);
    EXPECT_EQ(readAll(id)[0]["payload"]["logMessage"], "{\"a\":[1,2]}");
}

} // namespace
} // namespace vemo::system::util
