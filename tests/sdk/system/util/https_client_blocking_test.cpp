/*
 * Drives the blocking form of HttpsClient against a local fake server and checks how a transfer
 * ends: cancelled, completed, too slow, uploaded or unanswered. Each test registers replies on the
 * robot, builds a transfer with getOf, adjusts it and hands it to perform, which returns once the
 * transfer is over. The results are then compared with libcurl's codes and with the requests the
 * robot recorded.
 */
#include "system/util/https_client.h"

#include "support/fake_rest_robot.h"
#include "support/fake_robot.h"
#include "support/temp_folder.h"

#include <curl/curl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

namespace vemo::system::util {
namespace {

using pilotdeck::test::FakeRestRobot;

// Builds a plain GET for the robot's own address and port. The total of 20 seconds is far above
// the three-second slow reply, so that test meets its own limit first, and a transfer that hangs
// still ends.
HttpsTransfer getOf(const FakeRestRobot& robot, const std::string& target)
{
    HttpsTransfer transfer;
    transfer.method = "GET";
    transfer.url = robot.baseAddress() + ":" + std::to_string(robot.port()) + target;
    transfer.totalTimeout = std::chrono::seconds(20);
    transfer.connectTimeout = std::chrono::seconds(10);
    return transfer;
}

TEST(HttpsClientBlocking, a_cancel_flag_ends_a_stalled_transfer)
{
    FakeRestRobot robot;
    robot.on("GET", "/stall", FakeRestRobot::never());
    // The transfer holds only the address of this flag, so the flag must outlive perform. It is
    // atomic because another thread sets it while the transfer runs.
    std::atomic<bool> cancel{false};
    HttpsTransfer transfer = getOf(robot, "/stall");
    transfer.cancel = &cancel;
    // perform blocks this thread, so the flag has to be set from another one. Waiting for the
    // request first makes the cancel hit a transfer that is already stalled, not one that has yet
    // to start.
    std::thread canceller([&] {
        if (robot.waitForRequests(1))
            cancel = true;
    });
    HttpsClient<BlockingTransfersOnly> client;
    const HttpsTransferResult result = client.perform(std::move(transfer));
    // The thread uses the robot and the flag by reference, so it must end before they go out of
    // scope.
    canceller.join();
    EXPECT_EQ(result.outcome, HttpsTransferOutcome::failed);
    EXPECT_EQ(result.curlCode, CURLE_ABORTED_BY_CALLBACK);
}

TEST(HttpsClientBlocking, an_unset_cancel_flag_changes_nothing)
{
    FakeRestRobot robot;
    robot.on("GET", "/ok", FakeRestRobot::reply(200, "fine"));
    std::atomic<bool> cancel{false};
    HttpsTransfer transfer = getOf(robot, "/ok");
    transfer.cancel = &cancel;
    HttpsClient<BlockingTransfersOnly> client;
    const HttpsTransferResult result = client.perform(std::move(transfer));
    EXPECT_EQ(result.outcome, HttpsTransferOutcome::completed);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(std::string(result.body.begin(), result.body.end()), "fine");
}

TEST(HttpsClientBlocking, the_client_s_low_speed_ends_a_slower_transfer_that_asks_for_the_abort)
{
    FakeRestRobot robot;
    // At most 1000 bytes per second, for three seconds or more.
    robot.on("GET", "/slow", FakeRestRobot::replyPaced(std::string(3000, 'x'), 100, std::chrono::milliseconds(100)));
    HttpsClientOptions options;
    // This asks for 1048576 bytes per second, about a thousand times what the robot sends, and the
    // one-second window runs out well before the reply is complete.
    options.lowSpeedBytesPerSecond = 1 << 20;
    options.lowSpeedWindow = std::chrono::seconds(1);
    HttpsClient<BlockingTransfersOnly> client(options);

    HttpsTransfer aborting = getOf(robot, "/slow");
    aborting.lowSpeedAbort = true;
    const HttpsTransferResult aborted = client.perform(std::move(aborting));
    EXPECT_EQ(aborted.outcome, HttpsTransferOutcome::failed);
    // libcurl gives this same code when the total time runs out, so the test depends on that limit
    // being much longer than the low speed window.
    EXPECT_EQ(aborted.curlCode, CURLE_OPERATION_TIMEDOUT);

    // The same client must let the same slow reply finish when the transfer does not ask for the
    // abort, so the setting may not linger from the transfer before.
    const HttpsTransferResult whole = client.perform(getOf(robot, "/slow"));
    EXPECT_EQ(whole.outcome, HttpsTransferOutcome::completed);
    EXPECT_EQ(whole.body.size(), 3000u);
}

TEST(HttpsClientBlocking, an_upload_sends_its_byte_range_with_a_length_or_to_the_end_chunked)
{
    pilotdeck::test::TempFolder folder;
    const std::string file = folder.file("object.bin");
    std::ofstream(file, std::ios::binary) << "0123456789abcdef";
    FakeRestRobot robot;
    robot.onOther(FakeRestRobot::reply(200));
    struct Case {
        uint64_t offset;
        boost::optional<uint64_t> length;
        const char* body;
        bool chunked;
    };
    // The file has 16 bytes: offset 4 with length 6 gives "456789", and offset 10 without a length
    // gives the rest, "abcdef". A length of zero is still a known length, so it sends an empty
    // body unchunked, unlike boost::none.
    const Case cases[] = {{4, uint64_t(6), "456789", false}, {10, boost::none, "abcdef", true}, {0, uint64_t(0), "", false}};
    HttpsClient<BlockingTransfersOnly> client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        HttpsTransfer transfer = getOf(robot, "/object");
        transfer.method = "PUT";
        transfer.upload = HttpsUpload{file, c.offset, c.length};
        EXPECT_EQ(client.perform(std::move(transfer)).status, 200);
        // perform has returned with the answer, so the last recorded request is the one from this
        // row.
        const auto request = robot.requests().back();
        EXPECT_EQ(request.method, "PUT");
        EXPECT_EQ(request.body, c.body);
        EXPECT_EQ(request.header("Transfer-Encoding").has_value(), c.chunked);
    }
    // A file that cannot be read fails the transfer.
    HttpsTransfer missing = getOf(robot, "/object");
    missing.method = "PUT";
    missing.upload = HttpsUpload{folder.file("missing.bin"), 0, boost::none};
    EXPECT_EQ(client.perform(std::move(missing)).outcome, HttpsTransferOutcome::failed);
}

// Whether the peer can have acted on a request whose answer was lost: once all
// of it went out, body and chunked upload included, it may have.
TEST(HttpsClientBlocking, a_result_says_whether_the_whole_request_went_out)
{
    pilotdeck::test::TempFolder folder;
    const std::string file = folder.file("object.bin");
    std::ofstream(file, std::ios::binary) << std::string(3000, 'u');
    FakeRestRobot robot;
    robot.on("GET", "/ok", FakeRestRobot::reply(200));
    // Requests other than GET /ok are taken and then get no bytes back, which libcurl reports as
    // CURLE_GOT_NOTHING.
    robot.onOther(FakeRestRobot::replyRaw({}));
    const uint16_t nobody = pilotdeck::test::FakeRobot::unusedPort();
    const struct {
        const char* label;
        // Adjusts a transfer whose address already ends in "/", so appending "ok" reaches the
        // registered reply and appending "drop" the empty one.
        std::function<void(HttpsTransfer&)> shape;
        int curlCode;
        bool sent;
    } rows[] = {
        {"answered", [](HttpsTransfer& t) { t.url += "ok"; }, CURLE_OK, true},
        {"taken, no answer", [](HttpsTransfer& t) { t.url += "drop"; }, CURLE_GOT_NOTHING, true},
        {"body taken, no answer",
         [](HttpsTransfer& t) {
             t.url += "drop";
             t.method = "PUT";
             t.body.assign(5000, 'b');
         },
         CURLE_GOT_NOTHING, true},
        {"chunked upload taken, no answer",
         [&](HttpsTransfer& t) {
             t.url += "drop";
             t.method = "PUT";
             t.upload = HttpsUpload{file, 0, boost::none};
         },
         CURLE_GOT_NOTHING, true},
        {"nothing listening",
         [&](HttpsTransfer& t) {
             // Replaces the whole address. Without a connection none of the ten body bytes can
             // leave, so the request does not count as sent.
             t.url = "http://127.0.0.1:" + std::to_string(nobody) + "/";
             t.body.assign(10, 'b');
         },
         CURLE_COULDNT_CONNECT, false},
    };
    // One client serves the rows in turn, so the final false also shows that requestSent is not
    // carried over from the four transfers before it.
    HttpsClient<BlockingTransfersOnly> client;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        HttpsTransfer transfer = getOf(robot, "/");
        row.shape(transfer);
        const HttpsTransferResult result = client.perform(std::move(transfer));
        EXPECT_EQ(result.curlCode, row.curlCode);
        EXPECT_EQ(result.requestSent, row.sent);
    }
}

} // namespace
} // namespace vemo::system::util
