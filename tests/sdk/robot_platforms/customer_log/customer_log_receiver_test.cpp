/*
 * Drives CustomerLogReceiver over a real KaironCustomerLogProvider and a scripted client, and
 * watches which start number each read sends. The receiver keeps a position, made of the log
 * service's id and the last delivered number, plus an optional start that overrides it for one
 * successful read. Only Ok batches move the position. The tests chain reads on one receiver, so
 * each expected start follows from the replies before it.
 */
#include "robot_platforms/customer_log/customer_log_receiver.h"

#include "robot_platforms/sdk_exceptions.h"
#include "support/json_text.h"
#include "support/scripted_client.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

namespace vemo::robot_platforms {
namespace {

using pilotdeck::test::parseJson;
using pilotdeck::test::ScriptedClient;
using namespace std::chrono_literals;

// Each helper scripts the client's answer first and then triggers the call, since the reply has to
// be in place when the provider sends its request.
struct ReceiverFixture : ::testing::Test {
    boost::shared_ptr<ScriptedClient> client = boost::make_shared<ScriptedClient>();
    CustomerLogReceiver receiver{boost::make_shared<KaironCustomerLogProvider>(client, 200ms)};

    // One read answered with a batch of `code` whose range ends at `last`
    // (nullptr: no range); returns the start the read asked for.
    std::string readWith(const char* code, const char* last, const char* uuid = "u-1")
    {
        Json::Value response = parseJson(R"({"logs":[{"logSource":"nav","logLevel":"info","isJsonLog":false,
                                                      "stringOfLog":"a\nb"}]})");
        response["serverStatus"]["serviceUuid"] = uuid;
        if (last != nullptr)
            response["seqNumRange"]["last"] = last;
        Json::Value envelope = parseJson(std::string(R"({"result":"success","resultCode":")") + code + R"("})");
        envelope["response"] = response;
        client->on("customer_log", ScriptedClient::reply(envelope));
        ReadLogDataResponse batch;
        receiver.read(batch, 10);
        return lastStart();
    }
    // A read that ends in a client error. It returns the start that was sent, so a test can see
    // that the failure left the position alone.
    std::string failedRead(int errorValue)
    {
        client->on("customer_log", ScriptedClient::fail(errorValue));
        ReadLogDataResponse batch;
        EXPECT_ANY_THROW(receiver.read(batch, 10));
        return lastStart();
    }
    // The start sits in the inner args of the subcommand and travels as text, hence the
    // comparisons with strings.
    std::string lastStart() const { return client->calls().back().args["args"]["startSeqNum"].asString(); }
    // Scripts a status answer for open(). It stays in place until the next script, so one call can
    // serve several opens, but a readWith in between replaces it.
    void statusWith(const char* code, const char* uuid)
    {
        client->on("customer_log",
                   ScriptedClient::reply(parseJson(std::string(R"({"result":"success","resultCode":")") + code +
                                                   R"(","response":{"serviceUuid":")" + uuid + R"("}})")));
    }
};

TEST_F(ReceiverFixture, reads_continue_after_the_last_delivered_record_and_only_ok_batches_move_on)
{
    EXPECT_EQ(readWith("Ok", "57"), "-1");  // a fresh receiver lets the robot choose
    // The first batch ended at 57, so this read asks for 57 + 1. Its own reply has no range, which
    // leaves the next start at 58 too.
    EXPECT_EQ(readWith("Ok", nullptr), "58");
    EXPECT_EQ(readWith("Ok", "-1"), "58");     // an empty batch keeps the position
    EXPECT_EQ(readWith("Failed", "90"), "58"); // not Ok: the range is not trusted
    EXPECT_EQ(failedRead(3), "58");
    EXPECT_EQ(readWith("Ok", "60"), "58");
    EXPECT_EQ(readWith("Ok", "61"), "61");
    EXPECT_EQ(receiver.position().lastSeqNum, 61);
    EXPECT_EQ(receiver.position().serviceUuid, "u-1");
    // The request still carries 62, since the restart is only learned from the reply. The new
    // service id lets the position fall back from 61 to 5, and the next read asks for 6.
    EXPECT_EQ(readWith("Ok", "5", "u-2"), "62");  // the robot's log service started again
    EXPECT_EQ(readWith("Ok", "6", "u-2"), "6");
}

TEST_F(ReceiverFixture, a_log_whose_records_end_at_zero_is_not_read_again)
{
    // Zero is a valid last number and not a sign of an empty batch: the next start is 1, not -1.
    EXPECT_EQ(readWith("Ok", "0"), "-1");
    EXPECT_EQ(readWith("Ok", "0"), "1");
    EXPECT_EQ(readWith("Ok", "3"), "1");
    EXPECT_EQ(receiver.takeStartSeqNum(), 4);
}

TEST_F(ReceiverFixture, a_set_start_serves_one_read_and_survives_reads_that_fail)
{
    readWith("Ok", "57");
    receiver.setStartSeqNum(10);
    // Neither the exception nor the ServiceStopping reply uses up the start of 10. The first Ok
    // batch does, and its end at 12 gives 13 for the read after it.
    EXPECT_EQ(failedRead(5), "10");
    EXPECT_EQ(readWith("ServiceStopping", "12"), "10");
    EXPECT_EQ(readWith("Ok", "12"), "10");
    EXPECT_EQ(readWith("Ok", "13"), "13");

    receiver.setStartSeqNum(2);
    // Clearing brings back the regular position: the last Ok batch ended at 13, so 14 is asked
    // for.
    receiver.clearStartSeqNum();
    EXPECT_EQ(readWith("Ok", "14"), "14");
    receiver.setStartSeqNum(2);
    // Taking the start consumes it. The second call falls back to the position, 14 + 1.
    EXPECT_EQ(receiver.takeStartSeqNum(), 2);
    EXPECT_EQ(receiver.takeStartSeqNum(), 15);
}

TEST_F(ReceiverFixture, open_adopts_a_saved_position_only_from_the_running_log_service)
{
    readWith("Ok", "57", "u-1");
    statusWith("Ok", "u-1");
    // open() reports the status code, not whether the position was adopted. A saved position
    // without a service id, or with another one, is ignored and 58 stays next.
    EXPECT_EQ(receiver.open(CustomerLogPosition{"", 100}), ResultCode::Ok);
    EXPECT_EQ(receiver.open(CustomerLogPosition{"u-0", 100}), ResultCode::Ok);
    EXPECT_EQ(receiver.takeStartSeqNum(), 58);

    statusWith("ServiceStopping", "u-1");
    // The service id matches here, but a code other than Ok is enough to keep the old position.
    EXPECT_EQ(receiver.open(CustomerLogPosition{"u-1", 100}), ResultCode::ServiceStopping);
    EXPECT_EQ(receiver.takeStartSeqNum(), 58);

    statusWith("Ok", "u-1");
    EXPECT_EQ(receiver.open(CustomerLogPosition{"u-1", 100}), ResultCode::Ok);
    EXPECT_EQ(readWith("Ok", "150"), "101");
    // The read above replaced the scripted answer with a batch, so the status has to be set up
    // again.
    statusWith("Ok", "u-1");
    EXPECT_EQ(receiver.open(CustomerLogPosition{"u-1", -1}), ResultCode::Ok);  // nothing read there yet
    EXPECT_EQ(receiver.takeStartSeqNum(), -1);
}

TEST_F(ReceiverFixture, returned_records_are_marked_as_customer_log_on_one_line_whatever_the_code)
{
    // A Failed batch does not move the position, yet its records are still handed over and get the
    // same treatment. Sources are overwritten, and real line breaks turn into the two-character
    // forms \n and \r, so one record cannot spread over several log lines.
    for (const char* code : {"Ok", "Failed"}) {
        Json::Value envelope = parseJson(R"({"result":"success","response":{"logs":[
            {"logSource":"kx.log.system","logLevel":"error","isJsonLog":false,"stringOfLog":"a\n[x] [y] [FATL] b\r"},
            {"logSource":"robot","logLevel":"info","isJsonLog":true,"jsonOfLog":{"t":"c\nd"}}]}})");
        envelope["resultCode"] = code;
        client->on("customer_log", ScriptedClient::reply(envelope));
        ReadLogDataResponse batch;
        receiver.read(batch, 2);
        ASSERT_EQ(batch.logs.size(), 2u) << code;
        EXPECT_EQ(batch.logs[0]->logSource, "kx.log.customer") << code;
        EXPECT_EQ(batch.logs[0]->stringOfLog, "a\\n[x] [y] [FATL] b\\r") << code;
        EXPECT_EQ(batch.logs[1]->logSource, "kx.log.customer") << code;
        EXPECT_EQ(batch.logs[1]->stringOfLog.find('\n'), std::string::npos) << code;  // compact JSON text
    }
}

} // namespace
} // namespace vemo::robot_platforms
