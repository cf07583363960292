/*
 * Drives the diagnosis server through its command interface, with JSON arguments in and reply
 * envelopes out, as a client would. The fixture's helpers build the arguments, and publish puts
 * messages on the topic directly, past the server. The tests cover subscription ids, error
 * replies, the reading rules of each mode, resuming, acknowledging and the detaching of idle
 * subscriptions. Ids start at 0 and messages at 1 for each fresh fixture, which is why exact
 * numbers can be expected. Except in the test of the waiting bound, the read helpers ask for no
 * waiting, so an empty reply comes at once.
 */
#include "system/util/diagnosis/log_data.h"
#include "support/json_text.h"
#include "system/util/diagnosis_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <utility>

namespace vemo::system::util {
namespace {

using LogPayload = vemo::system::util::diagnosis::LogData;

using pilotdeck::test::parseJson;

class DiagnosisManagerTest : public ::testing::Test {
protected:
    // The server serves only registered topics; a subscription to another one is answered with
    // not_found.
    DiagnosisManagerTest() { server->registerTopic<LogPayload>("app/log_message"); }

    Json::Value call(const std::string& command, const std::string& args)
    {
        return server->dispatchDiagnosisCommand(command, parseJson(args));
    }

    // Goes through the topic manager, so it works for topics the server does not know. Source,
    // level and timestamp are fixed, and the tests tell messages apart by their text.
    void publish(const std::string& text, const std::string& topic = "app/log_message")
    {
        topics->getTopic<LogPayload>(topic)->publish({0, LogPayload{"vemo.test", 1, text}});
    }

    // The time-out is always sent, 30 unless given. With 0 the subscription counts as idle by the
    // next publication.
    int32_t subscribe(const std::string& qos, int timeoutInSeconds = 30)
    {
        Json::Value reply = call("topic/subscribe", R"({"topic":"app/log_message","options":{"qos":")" + qos
                                                        + R"(","timeoutInSeconds":)"
                                                        + std::to_string(timeoutInSeconds) + "}}");
        EXPECT_EQ(reply["result"], "success") << reply;
        return reply["response"]["subscriptionId"].asInt();
    }

    // The text in extra is pasted in after the options object, so it must be empty or begin with a
    // comma, as in ,"subscriptionId":1.
    Json::Value resumableSubscribe(const std::string& extra = "", const std::string& topic = "app/log_message",
                                   int timeoutInSeconds = 30)
    {
        return call("topic/resumableSubscribe", R"({"topic":")" + topic
                                                    + R"(","options":{"qos":"resumable_mode","timeoutInSeconds":)"
                                                    + std::to_string(timeoutInSeconds) + "}" + extra + "}");
    }

    Json::Value read(int32_t id, bool multiple)
    {
        // A time-out of 0 returns at once, so tests that expect nothing do not have to wait.
        return call("subscription/read", R"({"subscriptionId":)" + std::to_string(id) + R"(,"readMultipleMessages":)"
                                             + (multiple ? "true" : "false") + R"(,"timeoutInMs":0})");
    }

    // As above, extra has to start with its own comma.
    Json::Value resumableRead(int32_t id, const std::string& extra)
    {
        return call("subscription/resumableRead",
                    R"({"subscriptionId":)" + std::to_string(id) + R"(,"timeoutInMs":0)" + extra + "}");
    }

    static void expectError(const Json::Value& reply, const std::string& code, const std::string& message)
    {
        EXPECT_EQ(reply["result"], "error") << reply;
        EXPECT_EQ(reply["error"]["code"], code) << reply;
        EXPECT_EQ(reply["error"]["message"], message) << reply;
    }

    // Keeps the order of the reply, so comparing the result also checks the delivery order. A null
    // or empty list gives no texts.
    static std::vector<std::string> texts(const Json::Value& messages)
    {
        std::vector<std::string> out;
        for (const auto& m : messages)
            out.push_back(m["payload"]["logMessage"].asString());
        return out;
    }
    using Texts = std::vector<std::string>;

    // The server is initialized from this member, so it has to be declared first.
    std::shared_ptr<vemo::message::TopicManager> topics = std::make_shared<vemo::message::TopicManager>();
    std::shared_ptr<DiagnosisManager> server = std::make_shared<DiagnosisManager>(topics);
};

TEST_F(DiagnosisManagerTest, unknown_command_gets_not_found)
{
    EXPECT_EQ(Json::FastWriter().write(call("topic/list", "{}")),
              "{\"error\":{\"code\":\"not_found\",\"message\":\"Not Found\"},\"result\":\"error\"}\n");
    // Built-in commands can be removed like others, after which the name is answered as unknown.
    server->unregisterCommand("subscription/read");
    expectError(read(0, false), "not_found", "Not Found");
}

TEST_F(DiagnosisManagerTest, ids_count_up_across_both_subscribe_commands_and_are_never_reused)
{
    EXPECT_EQ(subscribe("at_least_once"), 0);
    EXPECT_EQ(resumableSubscribe()["response"]["subscriptionId"], 1);
    // Ending subscription 1 does not free its number: a second attempt finds nothing, and the next
    // subscription gets 2.
    EXPECT_EQ(call("subscription/unsubscribe", R"({"subscriptionId":1})"), parseJson(R"({"result":"success"})"));
    expectError(call("subscription/unsubscribe", R"({"subscriptionId":1})"), "not_found", "Not Found");
    EXPECT_EQ(subscribe("exact_once"), 2);
}

TEST_F(DiagnosisManagerTest, subscribe_errors_and_their_replies)
{
    // Creates the topic in the manager without registering it at the server, which shows that
    // existing is not enough for a subscription.
    topics->getTopic<LogPayload>("unregistered");
    struct Case {
        const char* command;
        const char* args;
        const char* code;
        const char* message;
    };
    // The rows also fix the order of checks. A wrong mode on an unregistered topic gives
    // bad_request, so the mode is tested before the topic. An ackSeqNum given as a number gives an
    // internal error although subscription 0 does not exist, so the arguments are converted before
    // the id is looked up. Conversion errors thus never appear as bad_request.
    const Case cases[] = {
        {"topic/subscribe", R"({"topic":"unregistered","options":{"qos":"at_least_once"}})", "not_found", "Not Found"},
        {"topic/subscribe", R"({"topic":"unregistered","options":{"qos":"resumable_mode"}})", "bad_request",
         "Bad Request, wrong qos type for command subscribe."},
        {"topic/resumableSubscribe", R"({"topic":"app/log_message","options":{"qos":"at_least_once"}})",
         "bad_request", "Bad Request, wrong qos type for command resumableSubscribe."},
        {"topic/resumableSubscribe", R"({"topic":"unregistered","options":{"qos":"resumable_mode"}})", "not_found",
         "Not Found"},
        {"topic/subscribe", R"({"topic":"app/log_message","options":{"qos":"twice"}})", "server_internal_error",
         "Server Internal Error"},
        {"topic/subscribe", "null", "server_internal_error", "Server Internal Error"},
        {"subscription/read", R"(["not an object"])", "server_internal_error", "Server Internal Error"},
        {"subscription/read", R"({"subscriptionId":9})", "not_found", "Not Found"},
        {"subscription/resumableRead", R"({"subscriptionId":9})", "not_found", "Not Found"},
        {"subscription/resumableAck", R"({"subscriptionId":9})", "not_found", "Not Found"},
        {"subscription/resumableAck", R"({"subscriptionId":0,"ackSeqNum":3})", "server_internal_error",
         "Server Internal Error"},
    };
    for (const auto& c : cases)
        expectError(call(c.command, c.args), c.code, c.message);
}

TEST_F(DiagnosisManagerTest, first_message_after_the_first_subscription_is_number_one)
{
    // Has no subscriber, so it is neither kept nor counted; the next message becomes number 1.
    publish("before anybody listens");
    int32_t id = resumableSubscribe()["response"]["subscriptionId"].asInt();
    publish("first");
    Json::Value reply = resumableRead(id, "");
    EXPECT_EQ(reply["response"]["info"]["seqNumRange"], parseJson(R"({"first":"1","last":"1"})"));
    EXPECT_EQ(texts(reply["response"]["msg"]), Texts{"first"});
    EXPECT_EQ(reply["response"]["msg"][0]["payload"], parseJson(R"({"logSource":"vemo.test","logLevel":1,"logMessage":"first"})"));
}

TEST_F(DiagnosisManagerTest, reads_follow_the_quality_of_service)
{
    int32_t ordered = subscribe("at_least_once");
    int32_t newest = subscribe("at_most_once");
    publish("a");
    publish("b");
    publish("c");
    // A single read takes the oldest waiting message, and a multiple read takes the rest in order.
    EXPECT_EQ(texts(read(ordered, false)["response"]), Texts{"a"});
    EXPECT_EQ(texts(read(ordered, true)["response"]), (Texts{"b", "c"}));
    // Nothing to read is a success with an empty array, not an error.
    EXPECT_EQ(read(ordered, true), parseJson(R"({"result":"success","response":[]})"));
    // Under at_most_once only the newest message is left to read: a and b are gone, and after c
    // the next read is empty.
    EXPECT_EQ(texts(read(newest, false)["response"]), Texts{"c"});
    EXPECT_EQ(read(newest, false), parseJson(R"({"result":"success","response":[]})"));
}

TEST_F(DiagnosisManagerTest, plain_reads_on_a_resumable_subscription)
{
    int32_t id = resumableSubscribe()["response"]["subscriptionId"].asInt();
    publish("a");
    // On a resumable subscription the plain read has two answers: not_found when asked for several
    // messages, and an empty success when asked for one, although "a" is waiting.
    expectError(read(id, true), "not_found", "Not Found");
    EXPECT_EQ(read(id, false), parseJson(R"({"result":"success","response":[]})"));
    int32_t plain = subscribe("exact_once");
    // In the opposite case the resumable read succeeds but carries no state: -1 in each number and
    // null for the messages.
    EXPECT_EQ(resumableRead(plain, ""),
              parseJson(R"({"result":"success","response":{"info":{"seqNumRange":{"first":"-1","last":"-1"},
                  "serverSeqNumRange":{"first":"-1","last":"-1"},"serverLatestSeqNum":"-1",
                  "serverLastAckSeqNum":"-1"},"msg":null}})"));
}

TEST_F(DiagnosisManagerTest, an_empty_read_asking_for_ten_minutes_ends_at_the_server_bound)
{
    // Both subscriptions stay without messages, so only a time-out can end their reads.
    const int32_t plain = subscribe("at_least_once");
    const int32_t resumable = resumableSubscribe()["response"]["subscriptionId"].asInt();
    const std::pair<const char*, std::string> reads[] = {
        {"subscription/read", R"({"subscriptionId":)" + std::to_string(plain) + R"(,"timeoutInMs":600000})"},
        {"subscription/resumableRead",
         R"({"subscriptionId":)" + std::to_string(resumable) + R"(,"timeoutInMs":600000})"},
    };
    for (const auto& [command, args] : reads) {
        SCOPED_TRACE(command);
        // The init captures copy the pair, since a C++17 lambda cannot capture structured bindings
        // directly.
        auto reply = std::async(std::launch::async, [&, command = command, args = args] { return call(command, args); });
        // Ten minutes were asked for, and the read has to end within 20 seconds. The time leaves
        // room for the server's own bound without fixing its exact value.
        const bool ended = reply.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        // Without this message, get() below would block until the ten minutes were over;
        // publishing wakes the reader so that the test can report its failure.
        if (!ended)
            publish("release the waiting read");
        EXPECT_TRUE(ended) << "the read waited as long as it was asked";
        EXPECT_EQ(reply.get()["result"], "success");
    }
}

TEST_F(DiagnosisManagerTest, resumable_subscribe_reports_the_state_before_any_message)
{
    Json::Value response = resumableSubscribe()["response"];
    EXPECT_EQ(response["isResumeSucceed"], false);
    // Before the first message the range is -1 to -1, while the latest and acknowledged numbers
    // are 0. Once detached, a subscription reports -1 for those two as well.
    EXPECT_EQ(response["serverSeqNumRange"], parseJson(R"({"first":"-1","last":"-1"})"));
    EXPECT_EQ(response["serverLatestSeqNum"], "0");
    EXPECT_EQ(response["serverLastAckSeqNum"], "0");
    // The standard text form of a UUID: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(response["subscriptionUuidString"].asString().size(), 36u);
}

TEST_F(DiagnosisManagerTest, resume_needs_the_id_the_identity_string_and_the_topic)
{
    server->registerTopic<LogPayload>("other/log_message");
    // 77 differs from the 30 that the resuming request sends, so the reply shows whose options are
    // kept: those of the original subscription.
    Json::Value made = resumableSubscribe("", "app/log_message", 77)["response"];
    const std::string id = made["subscriptionId"].asString();
    const std::string uuid = made["subscriptionUuidString"].asString();

    Json::Value resumed = resumableSubscribe(R"(,"subscriptionId":)" + id + R"(,"subscriptionUuidString":")" + uuid
                                             + "\"")["response"];
    EXPECT_EQ(resumed["isResumeSucceed"], true);
    EXPECT_EQ(resumed["subscriptionId"].asString(), id);
    EXPECT_EQ(resumed["serverOptions"]["timeoutInSeconds"], 77);

    // A wrong or empty identity string is not an error. The client gets a new subscription with
    // another id and has to look at isResumeSucceed to notice.
    for (const std::string& extra : {R"(,"subscriptionId":)" + id + R"(,"subscriptionUuidString":"wrong")",
                                     R"(,"subscriptionId":)" + id + R"(,"subscriptionUuidString":"")"}) {
        Json::Value fresh = resumableSubscribe(extra)["response"];
        EXPECT_EQ(fresh["isResumeSucceed"], false);
        EXPECT_NE(fresh["subscriptionId"].asString(), id);
    }
    // Id and string both match here, and only the topic differs, which is enough to prevent
    // resuming.
    Json::Value elsewhere = resumableSubscribe(R"(,"subscriptionId":)" + id + R"(,"subscriptionUuidString":")"
                                                   + uuid + "\"",
                                               "other/log_message")["response"];
    EXPECT_EQ(elsewhere["isResumeSucceed"], false);
}

TEST_F(DiagnosisManagerTest, resumable_read_and_ack)
{
    // Messages a to d become numbers 1 to 4 in what follows.
    int32_t id = resumableSubscribe()["response"]["subscriptionId"].asInt();
    for (const char* text : {"a", "b", "c", "d"})
        publish(text);
    // Reads before it acknowledges: an ack above what it returns still returns it.
    Json::Value response = resumableRead(id, R"(,"maxReadCount":2,"ackSeqNum":"3")")["response"];
    // At most two messages are returned, 1 and 2, and then 3 is acknowledged. The acknowledged
    // message itself stays available, so the server's range becomes 3 to 4, not 4 to 4.
    EXPECT_EQ(texts(response["msg"]), (Texts{"a", "b"}));
    EXPECT_EQ(response["info"]["serverLastAckSeqNum"], "3");
    EXPECT_EQ(response["info"]["serverSeqNumRange"], parseJson(R"({"first":"3","last":"4"})"));

    // Without a start number, reading goes on after the acknowledged 3. It does not continue after
    // the last returned 2, so c is passed over.
    response = resumableRead(id, "")["response"];
    EXPECT_EQ(texts(response["msg"]), Texts{"d"});

    // Number 1 is no longer held, so the read starts at the oldest one that is, which is 3.
    response = resumableRead(id, R"(,"startSeqNum":"1")")["response"];
    EXPECT_EQ(response["info"]["seqNumRange"], parseJson(R"({"first":"3","last":"4"})"));

    // A start past the newest message returns nothing, but the acknowledgement still counts. 99 is
    // cut down to 4, the latest number that exists.
    response = resumableRead(id, R"(,"startSeqNum":"9","ackSeqNum":"99")")["response"];
    EXPECT_TRUE(response["msg"].isNull());
    EXPECT_EQ(response["info"]["seqNumRange"], parseJson(R"({"first":"-1","last":"-1"})"));
    EXPECT_EQ(response["info"]["serverLastAckSeqNum"], "4");

    // An acknowledgement never moves back: -1 leaves it at 4 and merely returns the current state.
    Json::Value state = call("subscription/resumableAck",
                             R"({"subscriptionId":)" + std::to_string(id) + R"(,"ackSeqNum":"-1"})");
    EXPECT_EQ(state, parseJson(R"({"result":"success","response":{"serverSeqNumRange":{"first":"4","last":"4"},
                              "serverLatestSeqNum":"4","serverLastAckSeqNum":"4"}})"));
}

TEST_F(DiagnosisManagerTest, unlimited_read_count_returns_everything_from_the_start)
{
    int32_t id = resumableSubscribe()["response"]["subscriptionId"].asInt();
    for (int i = 0; i < 1100; ++i)
        publish("m");
    // An absent maxReadCount reads as 0, which stands for the server's default of 1024 messages,
    // not for none and not for unlimited.
    EXPECT_EQ(resumableRead(id, "")["response"]["msg"].size(), 1024u);
    // The largest 32-bit count lifts that bound. All 1100 messages are still there because the
    // first read acknowledged nothing.
    EXPECT_EQ(resumableRead(id, R"(,"maxReadCount":4294967295)")["response"]["msg"].size(), 1100u);
}

TEST_F(DiagnosisManagerTest, idle_subscriptions_are_detached_by_the_next_publication)
{
    // With a time-out of 0, both subscriptions are already idle when "a" is published. That
    // publication detaches them, so neither receives the message.
    int32_t plain = subscribe("at_least_once", 0);
    Json::Value made = resumableSubscribe("", "app/log_message", 0)["response"];
    int32_t resumable = made["subscriptionId"].asInt();
    publish("a");

    // A detached subscription still answers a single read with an empty success; only the multiple
    // read reveals that it is gone.
    EXPECT_EQ(read(plain, false), parseJson(R"({"result":"success","response":[]})"));
    expectError(read(plain, true), "not_found", "Not Found");
    Json::Value info = resumableRead(resumable, "")["response"];
    EXPECT_TRUE(info["msg"].isNull());
    // Detached subscriptions report -1 where a live one without messages would report 0.
    EXPECT_EQ(info["info"]["serverLatestSeqNum"], "-1");
    EXPECT_EQ(call("subscription/resumableAck", R"({"subscriptionId":)" + std::to_string(resumable) + "}")["response"]
                  ["serverLastAckSeqNum"],
              "-1");

    // The record outlives the detaching, so resuming by id and identity string succeeds. The
    // original time-out of 0 is kept although this request sends 30, and the numbers are still -1
    // in the reply.
    Json::Value resumed = resumableSubscribe(R"(,"subscriptionId":)" + std::to_string(resumable)
                                             + R"(,"subscriptionUuidString":")"
                                             + made["subscriptionUuidString"].asString() + "\"")["response"];
    EXPECT_EQ(resumed["isResumeSucceed"], true);
    EXPECT_EQ(resumed["serverOptions"]["timeoutInSeconds"], 0);
    EXPECT_EQ(resumed["serverSeqNumRange"], parseJson(R"({"first":"-1","last":"-1"})"));
    EXPECT_EQ(resumed["serverLatestSeqNum"], "-1");
    EXPECT_EQ(resumed["serverLastAckSeqNum"], "-1");
}

TEST_F(DiagnosisManagerTest, options_without_time_out_are_not_detached_at_once)
{
    // Written out by hand because the subscribe helper always sends a time-out. Had the missing
    // value been read as 0, the publication below would detach the subscription and "a" would be
    // lost.
    Json::Value reply = call("topic/subscribe", R"({"topic":"app/log_message","options":{"qos":"at_least_once"}})");
    int32_t id = reply["response"]["subscriptionId"].asInt();
    publish("a");
    EXPECT_EQ(texts(read(id, true)["response"]), Texts{"a"});
}

TEST_F(DiagnosisManagerTest, handlers_may_be_replaced_and_their_exceptions_become_replies)
{
    // Registering a name again replaces its handler. The return type must be spelled out, as a
    // body that only throws would be deduced as void.
    server->registerCommand("topic/subscribe", [](const std::string&, const Json::Value&) -> Json::Value {
        // An int is not a std::exception, so a server that caught only that type would let it
        // escape to the caller.
        throw 42;
    });
    expectError(call("topic/subscribe", "{}"), "server_internal_error", "Server Internal Error");
}

TEST_F(DiagnosisManagerTest, process_server_is_one_instance)
{
    // Compares the pointers, so two equal but separate servers would fail.
    EXPECT_EQ(DiagnosisManager::getInstance(), DiagnosisManager::getInstance());
}

} // namespace
} // namespace vemo::system::util
