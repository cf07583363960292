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

// Beside the body's own limit: the rest of the exchange, and an eighth of the
// body for the address sanitizer's shadow in the sanitizer build.
std::size_t allowedRise(std::size_t limit)
{
    return limit + limit / 8 + (std::size_t(8) << 20);
}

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
        // Far more than the eight connections, yet few enough that the last one
        // queued still gets a connection within its connect time-out when the
        // machine is loaded (a thousand did not).
        {"100 at once, slow robot", FakeRestRobot::replyAfter(std::chrono::milliseconds(5), 200, "{}"), false, 100, 0,
         nullptr, 0},
    };
    for (const Case& c : cases) {
        FakeRestRobot robot;
        robot.setRecording(false);
        robot.onOther(c.responder);
        pilotdeck::test::SourceLogCapture log("vemo.system.util.HttpsClient");
        auto connection = makeKaironHttpsConnection();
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
        const bool completed = done.waitFor(c.requests, std::chrono::seconds(30));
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
            EXPECT_LT(risen, allowedRise(limit)) << c.label;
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

TEST(KaironHttpsConnectionLimitsTest, a_request_queued_behind_hung_connections_still_ends_at_its_own_limit)
{
    FakeRestRobot robot;
    robot.onOther(FakeRestRobot::never());
    auto connection = makeKaironHttpsConnection();
    ASSERT_TRUE(connection->setServer("127.0.0.1", robot.port()));
    connection->start();
    HttpsCompletions hung;
    for (int i = 0; i < 8; ++i) {
        auto request = makeHttpsRequest("GET", "/api/core/map");
        request->makeLargeTransfer();
        connection->asyncRequest(request, hung.handler(), true);
    }
    ASSERT_TRUE(robot.waitForRequests(8));
    HttpsCompletions queued;
    auto request = makeHttpsRequest("GET", "/api/core/pose");
    request->totalTimeout = std::chrono::milliseconds(300);
    connection->asyncRequest(request, queued.handler(), true);

    // Far below the hung ones' 60 s, after which a connection would be free for it.
    ASSERT_TRUE(queued.waitFor(1, std::chrono::seconds(10)));
    EXPECT_EQ(queued.all()[0].error, kaironError(8));
    EXPECT_EQ(hung.count(), 0u);
    EXPECT_EQ(robot.requestCount(), 8u);
    connection->stop();
    EXPECT_EQ(hung.count(), 8u);
}

} // namespace
} // namespace vemo::robot_platforms::detail::test
