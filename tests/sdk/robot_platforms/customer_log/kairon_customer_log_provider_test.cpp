/*
 * Tests the provider that turns status and read calls into customer_log commands and unpacks the
 * reply envelope. A success envelope gives a result code and fills the caller's struct; an error
 * envelope, a malformed one or a client failure ends in an exception of a matching type. A
 * scripted client stands for the robot, so the tests see both the arguments sent and the outcome.
 * The last test covers the functions that build such envelopes.
 */
#include "robot_platforms/customer_log/kairon_customer_log_provider.h"

#include "robot_platforms/customer_log/customer_log_envelope.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/json_text.h"
#include "support/scripted_client.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace vemo::robot_platforms {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::parseJson;
using pilotdeck::test::ScriptedClient;
using namespace std::chrono_literals;

// The 200ms is how long the provider waits for a reply. It matters only in the test where no reply
// comes, which takes that long to finish.
struct ProviderFixture : ::testing::Test {
    boost::shared_ptr<ScriptedClient> client = boost::make_shared<ScriptedClient>();
    KaironCustomerLogProvider provider{client, 200ms};

    void answer(const std::string& envelope) { client->on("customer_log", ScriptedClient::reply(parseJson(envelope))); }
    // Compact text makes the comparison independent of the spacing in the expected JSON.
    std::string sentArgs() const { return compactJson(client->calls().back().args); }
};

TEST_F(ProviderFixture, status_and_read_go_out_as_customer_log_subcommands_and_decode_their_responses)
{
    answer(R"({"result":"success","resultCode":"Ok","response":
        {"serviceUuid":"u-1","latestSeqNum":"9000000000","seqNumRange":{"first":"3","last":"57"}}})");
    ServerStatus status;
    EXPECT_EQ(provider.readStatus(status), ResultCode::Ok);
    EXPECT_EQ(client->calls().back().word, "customer_log");
    // The status command has no arguments but still sends the args key, as null.
    EXPECT_EQ(sentArgs(), compactJson(R"({"command":"log_data/status","args":null})"));
    EXPECT_EQ(status.serviceUuid, "u-1");
    // Sequence numbers are 64 bits wide and travel as text; 9000000000 would not fit in 32 bits.
    EXPECT_EQ(status.latestSeqNum, 9000000000);
    EXPECT_EQ(status.seqNumRange, (SeqNumRange{3, 57}));

    answer(R"({"result":"success","resultCode":"Ok","response":{"serverStatus":{"serviceUuid":"u-1"},
        "seqNumRange":{"first":"-2","last":"-1"},
        "logs":[{"logSource":"robot.nav","logLevel":"warn","isJsonLog":false,"stringOfLog":"low battery"},
                {"logSource":"robot.io","logLevel":"info","isJsonLog":true,"jsonOfLog":{"v":1}}]}})");
    ReadLogDataResponse batch;
    EXPECT_EQ(provider.readLogs(-1, batch, 25), ResultCode::Ok);
    // The start is sent as text like other sequence numbers, while the record limit stays a plain
    // number.
    EXPECT_EQ(sentArgs(), compactJson(R"({"command":"log_data/read","args":{"startSeqNum":"-1","maxCntToRead":25}})"));
    EXPECT_EQ(batch.seqNumRange, (SeqNumRange{-2, -1}));
    EXPECT_EQ(batch.serverStatus.latestSeqNum, 0);  // a missing number reads as 0
    ASSERT_EQ(batch.logs.size(), 2u);
    EXPECT_EQ(batch.logs[0]->logSource, "robot.nav");  // the provider keeps the robot's sources
    EXPECT_EQ(batch.logs[0]->stringOfLog, "low battery");
    EXPECT_TRUE(batch.logs[1]->isJsonLog);
}

TEST_F(ProviderFixture, envelope_forms_give_their_code_response_or_exception)
{
    // Each row pairs an envelope with its own check, because the outcomes differ in kind: a code
    // with a filled struct, the robot's error text, or a parse exception.
    struct Case {
        const char* name;
        const char* envelope;
        std::function<void(KaironCustomerLogProvider&)> check;
    };
    // Compares one number with both latestSeqNum and the end of the range. It is -1 when the
    // envelope has no response, as nothing was filled in, and 0 when a response is there but lacks
    // the numbers.
    const auto status = [](ResultCode expected, const char* uuid, int64_t last) {
        return [=](KaironCustomerLogProvider& p) {
            ServerStatus s;
            EXPECT_EQ(p.readStatus(s), expected);
            EXPECT_EQ(s.serviceUuid, uuid);
            EXPECT_EQ(s.latestSeqNum, last);
            EXPECT_EQ(s.seqNumRange.last, last);
        };
    };
    // The parse exception is caught first, so that a reply rejected as malformed cannot pass for
    // the robot's own error in the runtime_error handler. A call that returns normally is a
    // failure as well.
    const auto throwsMessage = [](const char* message) {
        return [=](KaironCustomerLogProvider& p) {
            ServerStatus s;
            try {
                p.readStatus(s);
                ADD_FAILURE() << "no exception";
            } catch (const ParseInvalidException&) {
                ADD_FAILURE() << "malformed instead of the robot's error";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), message);
            }
        };
    };
    const auto malformed = [](KaironCustomerLogProvider& p) {
        ServerStatus s;
        EXPECT_THROW(p.readStatus(s), ParseInvalidException);
    };
    // Codes besides Ok are returned, not thrown, and a missing or unknown code word reads as
    // Unknown. Only result "error" raises the robot's message, with a line break in it escaped to
    // the characters \n so that it stays on one log line. An error whose code is a number, or
    // which is no object, counts as malformed, as does any result word outside the two known ones.
    const Case cases[] = {
        {"no result code", R"({"result":"success","response":{"serviceUuid":"a"}})", status(ResultCode::Unknown, "a", 0)},
        {"no response: unset form", R"({"result":"success","resultCode":"Ok"})", status(ResultCode::Ok, "", -1)},
        {"code besides Ok is no exception", R"({"result":"success","resultCode":"ServiceStopping"})",
         status(ResultCode::ServiceStopping, "", -1)},
        {"unknown word", R"({"result":"success","resultCode":"Sleeping"})", status(ResultCode::Unknown, "", -1)},
        {"robot error", R"({"result":"error","error":{"code":"E1","message":"disk full"}})", throwsMessage("disk full")},
        {"robot error cannot forge log lines",
         R"({"result":"error","error":{"code":"E1","message":"x\n[t] [kx] [FATL] forged"}})",
         throwsMessage("x\\n[t] [kx] [FATL] forged")},
        {"error code not text", R"({"result":"error","error":{"code":5,"message":"m"}})", malformed},
        {"error without object", R"({"result":"error","error":"m"})", malformed},
        {"other result word", R"({"result":"maybe"})", malformed},
        {"result not text", R"({"result":true})", malformed},
        {"not an object", R"(["success"])", malformed},
    };
    // The trace adds the row's name to a failure, which the shared lambdas could not tell by
    // themselves.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.envelope);
        c.check(provider);
    }
}

TEST_F(ProviderFixture, unreadable_responses_throw_the_json_errors)
{
    ReadLogDataResponse batch;
    // The envelope is valid in these cases and only its response is not, so the JSON errors come
    // through instead of ParseInvalidException. An object in place of the logs array throws, and
    // so does the number 57 where text is required. "5x" is text but not entirely a number, and
    // fails in the conversion.
    answer(R"({"result":"success","resultCode":"Ok","response":{"logs":{"a":1}}})");
    EXPECT_THROW(provider.readLogs(0, batch, 1), Json::LogicError);
    answer(R"({"result":"success","resultCode":"Ok","response":{"seqNumRange":{"last":57}}})");
    EXPECT_THROW(provider.readLogs(0, batch, 1), Json::LogicError);
    answer(R"({"result":"success","resultCode":"Ok","response":{"seqNumRange":{"last":"5x"}}})");
    EXPECT_THROW(provider.readLogs(0, batch, 1), std::bad_cast);

    // A plain string for logs, unlike the object above, is taken as no logs, and the call succeeds
    // with an empty list.
    answer(R"({"result":"success","resultCode":"Ok","response":{"logs":"none"}})");
    EXPECT_EQ(provider.readLogs(0, batch, 1), ResultCode::Ok);
    EXPECT_TRUE(batch.logs.empty());
}

TEST_F(ProviderFixture, client_errors_and_silence_become_sdk_exceptions)
{
    ServerStatus status;
    // The error arrives on another thread, yet it has to surface as an exception in the thread
    // that called readStatus.
    client->on("customer_log", ScriptedClient::fail(3, ScriptedClient::Delivery::OtherThread));
    EXPECT_THROW(provider.readStatus(status), ConnectionLostException);
    // No answer is ever delivered, so the wait runs out and gives the timeout exception rather
    // than the connection one.
    client->on("customer_log", ScriptedClient::reply(Json::Value(), ScriptedClient::Delivery::Never));
    EXPECT_THROW(provider.readStatus(status), ConnectionTimeOutException);
}

TEST(CustomerLogEnvelope, encoders_write_the_three_forms_and_refuse_codes_outside_the_table)
{
    EXPECT_EQ(compactJson(makeCustomerLogSuccess(ResultCode::Failed, Json::Value(7))),
              compactJson(R"({"result":"success","resultCode":"Failed","response":7})"));
    // Without a response argument the key is left out altogether, not written as null. Unknown has
    // a word of its own and can be encoded.
    EXPECT_EQ(compactJson(makeCustomerLogSuccess(ResultCode::Unknown)),
              compactJson(R"({"result":"success","resultCode":"Unknown"})"));
    EXPECT_EQ(compactJson(makeCustomerLogError("E2", "gone")),
              compactJson(R"({"result":"error","error":{"code":"E2","message":"gone"}})"));
    // The cast makes a value with no word in the table. The encoder throws, so no envelope goes
    // out with a made-up code.
    EXPECT_THROW(makeCustomerLogSuccess(static_cast<ResultCode>(5)), std::runtime_error);
}

} // namespace
} // namespace vemo::robot_platforms
