// A robot that answers without end, or announces more than a reply may carry,
// or gets a thousand requests at once, must cost the workstation no more than
// the reply's limit and its own bounded number of connections.
#include "robot_platforms/detail/kairon_https_connection.h"

#include "sdk/robot_platforms/detail/kairon_https_connection_fixture.h"
#include "support/memory_rise.h"
#include "support/source_log_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail::test {
namespace {

using pilotdeck::test::MemoryRise;

// A reply whose header block holds `kib` fields of about 1 KiB each.
std::string manyHeaderFields(std::size_t kib)
{
    std::string reply = "HTTP/1.1 200 OK\r\n";
    for (std::size_t i = 0; i < kib; ++i)
        reply += "X-Field-" + std::to_string(i) + ": " + std::string(1000, 'v') + "\r\n";
    return reply + "Content-Length: 2\r\n\r\n{}";
}

TEST(KaironHttpsConnectionLimitsTest, replies_past_their_limit_and_bursts_of_requests_stay_bounded)
{
    struct Case {
        const char* label;
        FakeRestRobot::Responder responder;
        bool large;
        std::size_t requests;
        int error;
        // Part of the one line that names why the reply was refused, and the limit
        // it names; none: nothing is refused.
        const char* refusal;
        std::size_t refusedPast;
    };
    const std::size_t ordinary = KaironHttpsRequest::defaultMaxReplyBytes;
    const std::size_t large = KaironHttpsRequest::largeTransferMaxReplyBytes;
    const Case cases[] = {
        {"small GET, endless body", FakeRestRobot::endlessBody(), false, 1, 8, "reply body of", ordinary},
        {"large transfer, endless body", FakeRestRobot::endlessBody(), true, 1, 8, "reply body of", large},
        {"2 GB announced", FakeRestRobot::endlessBody(uint64_t(2) << 30), true, 1, 8,
         "announced reply body of 2147483648 bytes", large},
        {"70 KiB of header fields", FakeRestRobot::replyRaw(manyHeaderFields(70)), false, 1, 8, "reply header of",
         system::util::HttpsTransfer::maxHeaderBytes},
        // The last of them waits about 40 s for a connection, far past its own
        // 5 s, which counts only from when it has one.
        {"1000 at once, slow robot", FakeRestRobot::replyAfter(std::chrono::milliseconds(300), 200, "{}"), false,
         1000, 0, nullptr, 0},
    };
    // Long enough for the burst on a loaded machine under the sanitizer.
    system::util::HttpsClientOptions options;
    options.queueWait = std::chrono::minutes(10);
    for (const Case& c : cases) {
        FakeRestRobot robot;
        robot.setRecording(false);
        robot.onOther(c.responder);
        pilotdeck::test::SourceLogCapture log("vemo.system.util.HttpsClient");
        auto connection = makeKaironHttpsConnection(options);
        ASSERT_TRUE(connection->setServer("127.0.0.1", robot.port())) << c.label;
        connection->start();
        const std::size_t limit = c.large ? large : ordinary;

        MemoryRise rise;
        HttpsCompletions done;
        for (std::size_t i = 0; i < c.requests; ++i) {
            auto request = makeHttpsRequest("GET", "/api/core/map/stream");
            if (c.large)
                request->makeLargeTransfer();
            connection->asyncRequest(request, done.handler(), true);
        }
        const bool completed = done.waitFor(c.requests, std::chrono::minutes(5));
        const std::size_t risen = rise.bytes();
        connection->stop();

        ASSERT_TRUE(completed) << c.label << ": " << done.count() << " of " << c.requests;
        EXPECT_EQ(done.count(), c.requests) << c.label << ": each completes once";
        for (const HttpsOutcome& outcome : done.all()) {
            ASSERT_EQ(outcome.error, kaironError(c.error)) << c.label;
            if (c.error != 0) {
                EXPECT_TRUE(outcome.response.body.empty()) << c.label << ": the buffer is released";
            }
        }
        EXPECT_LE(robot.mostOpenConnections(), 8u) << c.label;
        if (c.refusal != nullptr) {
            EXPECT_LT(risen, MemoryRise::allowedFor(limit)) << c.label;
            const auto lines = log.texts();
            std::size_t refusals = 0;
            for (const std::string& line : lines) {
                if (line.find("past its limit") == std::string::npos)
                    continue;
                ++refusals;
                EXPECT_NE(line.find(c.refusal), std::string::npos) << c.label << ": " << line;
                EXPECT_NE(line.find("limit of " + std::to_string(c.refusedPast) + " bytes"), std::string::npos) << line;
                EXPECT_EQ(line.find("xxxx"), std::string::npos) << c.label << ": no body in the log";
            }
            EXPECT_EQ(refusals, 1u) << c.label;
        }
    }
}

// Eight hung large transfers hold every connection; what comes next waits in the queue.
TEST(KaironHttpsConnectionLimitsTest, a_request_queued_behind_hung_connections_ends_by_the_queue_limits)
{
    struct Case {
        const char* label;
        std::size_t queueLength;
        std::chrono::milliseconds queueWait;
        std::size_t waiting;  // requests that stay queued until stop
        const char* warning;  // part of the one warning line; none: no line
    };
    const Case cases[] = {
        // The queue wait is far off: only the full queue can end the last one.
        {"queue full", 2, std::chrono::minutes(10), 2, "2 requests wait for a connection already"},
        // Its own limit of 60 s is not running while it waits, and no reply can come.
        {"queue wait over", 10000, std::chrono::milliseconds(50), 0, nullptr},
    };
    for (const Case& c : cases) {
        FakeRestRobot robot;
        robot.onOther(FakeRestRobot::never());
        pilotdeck::test::SourceLogCapture log("vemo.system.util.HttpsClient");
        system::util::HttpsClientOptions options;
        options.queueLength = c.queueLength;
        options.queueWait = c.queueWait;
        auto connection = makeKaironHttpsConnection(options);
        ASSERT_TRUE(connection->setServer("127.0.0.1", robot.port())) << c.label;
        connection->start();
        auto send = [&](HttpsCompletions& done) {
            auto request = makeHttpsRequest("GET", "/api/core/map");
            request->makeLargeTransfer();
            connection->asyncRequest(request, done.handler(), true);
        };
        HttpsCompletions hung;
        for (int i = 0; i < 8; ++i)
            send(hung);
        ASSERT_TRUE(robot.waitForRequests(8)) << c.label;
        HttpsCompletions waiting;
        for (std::size_t i = 0; i < c.waiting; ++i)
            send(waiting);
        HttpsCompletions last;
        send(last);

        ASSERT_TRUE(last.waitFor(1, std::chrono::seconds(30))) << c.label;
        EXPECT_EQ(last.all()[0].error, kaironError(8)) << c.label;
        EXPECT_EQ(hung.count() + waiting.count(), 0u) << c.label;
        EXPECT_EQ(robot.requestCount(), 8u) << c.label << ": the queued never reached the robot";
        std::size_t warnings = 0;
        for (const std::string& line : log.texts())
            warnings += line.find("wait for a connection already") != std::string::npos ? 1 : 0;
        EXPECT_EQ(warnings, c.warning != nullptr ? 1u : 0u) << c.label;
        if (c.warning != nullptr) {
            EXPECT_TRUE(log.contains(c.warning)) << c.label;
        }
        connection->stop();
        EXPECT_EQ(hung.count() + waiting.count(), 8u + c.waiting) << c.label;
    }
}

} // namespace
} // namespace vemo::robot_platforms::detail::test
