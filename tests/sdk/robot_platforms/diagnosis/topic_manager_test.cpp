// The topic commands as the manager writes them and reads their responses,
// over a provider double that records each command.
#include "robot_platforms/diagnosis/topic_manager.h"

#include "robot_platforms/sdk_exceptions.h"
#include "support/json_text.h"

#include <boost/lexical_cast.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace vemo::robot_platforms::diagnosis {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::parseJson;

// Answers each command with the next scripted response.
class RecordingProvider : public features::DiagnosisProvider {
public:
    struct Sent {
        std::string command;
        std::string args;  // compact
        int32_t timeoutMs;
    };

    Json::Value sendCommand(const std::string& command, const Json::Value& args, int32_t timeoutMs) override
    {
        // Recorded before the queue is looked at, so a command that then times out is still
        // listed.
        sent.push_back({command, compactJson(args), timeoutMs});
        // An empty queue plays a robot that does not answer, which lets a test provoke the
        // time-out by scripting one response too few.
        if (responses.empty())
            throw ConnectionTimeOutException("connection timeout");
        Json::Value response = responses.front();
        responses.pop_front();
        return response;
    }
    Json::Value sendCommand(const std::string& command, const Json::Value& args) override
    {
        // Goes through the long overload, so a command sent without an explicit time-out is
        // recorded too, with the default one.
        return sendCommand(command, args, defaultTimeoutMs);
    }

    std::deque<Json::Value> responses;
    std::vector<Sent> sent;
};

struct TopicManagerTest : ::testing::Test {
    // Declared before the manager, because members are initialised in declaration order and the
    // manager is created from it.
    boost::shared_ptr<RecordingProvider> provider = boost::make_shared<RecordingProvider>();
    boost::shared_ptr<TopicManager> manager = TopicManager::create(provider);

    // Queues a response; they are used up in the order given, one per command.
    void respond(const char* response) { provider->responses.push_back(parseJson(response)); }
};

// "id:<n>" or what was thrown.
std::string subscribeOutcome(TopicManager& manager)
{
    // Only the two expected exception types become text. Another type leaves the function and
    // fails the test, so a changed exception is not mistaken for a known outcome.
    try {
        return "id:" + std::to_string(manager.requestSubscribe("t", records::SubscriptionOptions{}));
    } catch (const ParseInvalidException&) {
        return "ParseInvalidException";
    } catch (const Json::LogicError&) {
        return "Json::LogicError";
    }
}

TEST_F(TopicManagerTest, subscribe_sends_topic_and_options_and_needs_a_non_zero_id)
{
    struct Case {
        const char* response;
        const char* outcome;
    };
    // The id is refused for being 0, not for its sign: -2 passes. A missing id and a null response
    // end like 0, while a response or id of the wrong JSON type raises the JSON library's own
    // error. 4294967296 is 2^32, which cut down to 32 bits would be 0; it must be reported as out
    // of range instead.
    const Case cases[] = {
        {R"({"subscriptionId":5})", "id:5"},
        {R"({"subscriptionId":-2})", "id:-2"},
        // Id 0 means "not subscribed": never a subscribed handle.
        {R"({"subscriptionId":0})", "ParseInvalidException"},
        {"{}", "ParseInvalidException"},
        {"null", "ParseInvalidException"},
        {"[1]", "Json::LogicError"},
        {R"({"subscriptionId":"5"})", "Json::LogicError"},
        {R"({"subscriptionId":4294967296})", "Json::LogicError"},
    };
    for (const Case& c : cases) {
        // One response per round, used up by the one command that the round sends.
        respond(c.response);
        EXPECT_EQ(subscribeOutcome(*manager), c.outcome) << c.response;
    }
    ASSERT_FALSE(provider->sent.empty());
    // The first command stands for all rounds, which send the same topic and default options.
    // Those defaults are spelled out in the expected text, so changing one of them shows up here.
    EXPECT_EQ(provider->sent[0].command, "topic/subscribe");
    EXPECT_EQ(provider->sent[0].args, R"({"options":{"qos":"at_most_once","timeoutInSeconds":30},"topic":"t"})");
    EXPECT_EQ(provider->sent[0].timeoutMs, 3000);
}

TEST_F(TopicManagerTest, reads_send_the_id_the_multiple_flag_and_the_time_out_only_when_given)
{
    // Starts with other content, so the checks show that a read replaces the messages and does not
    // append to them.
    Json::Value messages = parseJson("[9]");
    respond(R"([{"timestamp":1}])");
    manager->requestRead(3, messages, boost::none);
    EXPECT_EQ(compactJson(messages), R"([{"timestamp":1}])");
    // An empty array is a valid answer and clears the earlier message.
    respond("[]");
    manager->requestReadMultiple(3, messages, 500);
    EXPECT_EQ(compactJson(messages), "[]");
    ASSERT_EQ(provider->sent.size(), 2u);
    EXPECT_EQ(provider->sent[0].command, "subscription/read");
    // With boost::none the time-out key is left out altogether, not sent as null or 0.
    EXPECT_EQ(provider->sent[0].args, R"({"readMultipleMessages":false,"subscriptionId":3})");
    EXPECT_EQ(provider->sent[1].args, R"({"readMultipleMessages":true,"subscriptionId":3,"timeoutInMs":500})");
    // The 500 ms travel to the robot as an argument; the time-out of the command itself stays at
    // 3000 ms.
    EXPECT_EQ(provider->sent[1].timeoutMs, 3000);
}

TEST_F(TopicManagerTest, read_response_that_is_not_an_array_is_parse_invalid_and_keeps_the_messages)
{
    // The third response is a JSON string that merely contains brackets, so it must be refused
    // like the others.
    for (const char* response : {"null", "{}", R"("[]")", "0"}) {
        // Set up afresh in each round, so that [1] afterwards proves this very response left the
        // output untouched.
        Json::Value messages = parseJson("[1]");
        respond(response);
        EXPECT_THROW(manager->requestReadMultiple(1, messages, 0), ParseInvalidException) << response;
        EXPECT_EQ(compactJson(messages), "[1]") << response;
    }
}

TEST_F(TopicManagerTest, unsubscribe_waits_one_second_and_ignores_the_response)
{
    // A response of an unexpected type, to show that its content plays no part.
    respond(R"("anything")");
    manager->requestUnsubscribe(4);
    ASSERT_EQ(provider->sent.size(), 1u);
    EXPECT_EQ(provider->sent[0].command, "subscription/unsubscribe");
    EXPECT_EQ(provider->sent[0].args, R"({"subscriptionId":4})");
    EXPECT_EQ(provider->sent[0].timeoutMs, 1000);
    // The queue is empty now, so the provider times out; ignoring the response does not mean
    // swallowing the failure to get one.
    EXPECT_THROW(manager->requestUnsubscribe(4), ConnectionTimeOutException);
}

TEST_F(TopicManagerTest, resumable_ack_sends_the_sequence_number_as_text_and_returns_the_last_acknowledged)
{
    // Sequence numbers are text in both directions. The two numbers differ so that the result 12
    // can only be the last acknowledged one, not the latest, 20.
    respond(R"({"serverLastAckSeqNum":"12","serverLatestSeqNum":"20"})");
    EXPECT_EQ(manager->resumableAck(7, -1), 12);
    // Without the field the result is 0, not the 3 that was just acknowledged.
    respond("{}");
    EXPECT_EQ(manager->resumableAck(7, 3), 0);
    // The text must be a number as a whole: "1x" is not read as 1.
    respond(R"({"serverLastAckSeqNum":"1x"})");
    EXPECT_THROW(manager->resumableAck(7, 3), boost::bad_lexical_cast);
    EXPECT_EQ(provider->sent[0].command, "subscription/resumableAck");
    EXPECT_EQ(provider->sent[0].args, R"({"ackSeqNum":"-1","subscriptionId":7})");
}

TEST_F(TopicManagerTest, resumable_read_and_ack_send_the_given_id_and_return_the_response_unchecked)
{
    records::ResumableReadRequest read;
    // Deliberately different from the 8 passed to the call: the argument wins, and the expected
    // text carries 8.
    read.subscriptionId = 1;
    read.ackSeqNum = 4;
    read.startSeqNum = 5;
    read.maxReadCount = 10;
    Json::Value reply;
    // Neither reply has the shape of a real one; both must come back as they are, since these two
    // calls do not decode.
    respond(R"({"whatever":[]})");
    manager->requestResumableRead(8, read, reply);
    EXPECT_EQ(compactJson(reply), R"({"whatever":[]})");
    respond("7");
    // Again id 1 in the request and 8 in the call; the 2 is the acknowledged number and goes out
    // as text.
    manager->requestResumableAck(8, records::ResumableAckRequest{1, 2}, reply);
    EXPECT_EQ(compactJson(reply), "7");
    EXPECT_EQ(provider->sent[0].args, R"({"ackSeqNum":"4","maxReadCount":10,"startSeqNum":"5","subscriptionId":8})");
    EXPECT_EQ(provider->sent[1].args, R"({"ackSeqNum":"2","subscriptionId":8})");
}

TEST_F(TopicManagerTest, resumable_subscribe_decodes_the_whole_response_or_leaves_the_result_alone)
{
    records::ResumableSubscribeRequest request;
    request.topic = "t";
    request.subscriptionUuidString = "u";
    records::ResumableSubscribeResponse result;
    // The flag is the number 1, which is accepted as true, and the sequence range is missing,
    // which decodes to {0, 0}.
    respond(R"({"subscriptionId":3,"isResumeSucceed":1,"serverOptions":{"qos":"resumable_mode"},)"
            R"("serverLatestSeqNum":"9","serverLastAckSeqNum":"-1"})");
    manager->requestResumableSubscribe(request, result);
    EXPECT_EQ(result.subscriptionId, 3);
    EXPECT_TRUE(result.isResumeSucceed);
    EXPECT_EQ(result.serverOptions.qos, records::Qos::resumable_mode);
    EXPECT_EQ(result.serverSeqNumRange, (records::SeqNumRange{0, 0}));
    EXPECT_EQ(result.serverLatestSeqNum, 9);
    EXPECT_EQ(provider->sent[0].command, "topic/resumableSubscribe");

    // The options are missing, so decoding fails on their qos although the new id 4 was readable.
    respond(R"({"subscriptionId":4})");
    // Written out instead of EXPECT_THROW because the message is checked as well.
    try {
        manager->requestResumableSubscribe(request, result);
        ADD_FAILURE() << "no server options decoded";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid argument for qos");
    }
    // Here the options are fine and the flag is at fault: a text such as "yes" does not convert to
    // a bool.
    respond(R"({"subscriptionId":4,"isResumeSucceed":"yes","serverOptions":{"qos":"exact_once"}})");
    EXPECT_THROW(manager->requestResumableSubscribe(request, result), Json::LogicError);
    // Still the id of the first response: neither failed attempt let its 4 through, so a caller
    // never sees a half-decoded result.
    EXPECT_EQ(result.subscriptionId, 3);
}

} // namespace
} // namespace vemo::robot_platforms::diagnosis
