#include "system/util/https_client.h"

#include "support/fake_rest_robot.h"

#include <curl/curl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace vemo::system::util {
namespace {

using pilotdeck::test::FakeRestRobot;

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
    std::atomic<bool> cancel{false};
    HttpsTransfer transfer = getOf(robot, "/stall");
    transfer.cancel = &cancel;
    std::thread canceller([&] {
        if (robot.waitForRequests(1))
            cancel = true;
    });
    HttpsClient<BlockingTransfersOnly> client;
    const HttpsTransferResult result = client.perform(std::move(transfer));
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

} // namespace
} // namespace vemo::system::util
