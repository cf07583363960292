/*
 * Covers the blocking form of a request, where the calling thread gets the reply as the return
 * value instead of through a handler. None of the connections here is started, so syncRequest has
 * to work without that step; it does need a server address. An empty result means that no complete
 * reply came, while an error status still counts as a reply.
 */
#include "robot_platforms/detail/kairon_https_connection.h"

#include "sdk/robot_platforms/detail/kairon_https_connection_fixture.h"
#include "support/source_log_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo::robot_platforms::detail::test {
namespace {

using namespace std::chrono_literals;

TEST_F(KaironHttpsConnectionTest, blocking_request_works_on_an_unstarted_connection_with_any_status)
{
    robot.on("POST", "/api/core/upload", FakeRestRobot::reply(200, "stored"));
    robot.on("POST", "/api/core/refused", FakeRestRobot::reply(503, "busy"));
    ASSERT_TRUE(connection->setServer("127.0.0.1", robot.port()));

    auto stored =
        connection->syncRequest(makeHttpsRequest("POST", "/api/core/upload", "{\"cfg\":1}\n"), 2000ms, true, true);
    auto refused = connection->syncRequest(makeHttpsRequest("POST", "/api/core/refused"), 2000ms, true, true);

    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->status, 200);
    EXPECT_EQ(std::string(stored->body.begin(), stored->body.end()), "stored");
    // The calls block one after the other, so the upload is the first recorded request; its body
    // must arrive with the trailing newline intact.
    EXPECT_EQ(robot.requests().at(0).body, "{\"cfg\":1}\n");
    ASSERT_TRUE(refused);  // a reply, for the caller to judge
    EXPECT_EQ(refused->status, 503);
}

TEST_F(KaironHttpsConnectionTest, blocking_request_without_a_complete_reply_gives_none)
{
    robot.on("GET", "/silent", FakeRestRobot::never());
    ASSERT_TRUE(connection->setServer("127.0.0.1", robot.port()));
    // The robot never replies, so the 200 ms limit is what ends this call.
    EXPECT_FALSE(connection->syncRequest(makeHttpsRequest("GET", "/silent"), 200ms, false, false));

    // With no server set there is nowhere to send to, and the result is empty as well.
    auto unset = makeKaironHttpsConnection();
    EXPECT_FALSE(unset->syncRequest(makeHttpsRequest("GET", "/x"), 200ms, false, false));
}

TEST_F(KaironHttpsConnectionTest, blocking_request_logs_neither_header_values_nor_body)
{
    pilotdeck::test::SourceLogCapture log("vemo.robot_platforms.detail.KaironHttpsConnection");
    robot.onOther(FakeRestRobot::reply(200));
    ASSERT_TRUE(connection->setServer("127.0.0.1", robot.port()));
    // The header value and the body each carry a distinctive word, which the checks below look for
    // in the log.
    ASSERT_TRUE(connection->syncRequest(
        makeHttpsRequest("PUT", "/api/core/config", "{\"password\":\"hunter2\"}", {{"Authorization", "Bearer tok3n"}}),
        2000ms, false, false));

    EXPECT_TRUE(log.contains("Sync requesting: [PUT] /api/core/config"));
    // Finding the header's name proves that headers were logged at all, so the absence of its
    // value means it was left out.
    EXPECT_TRUE(log.contains("Headers[0] Authorization"));
    EXPECT_FALSE(log.contains("tok3n"));
    EXPECT_FALSE(log.contains("hunter2"));
}

} // namespace
} // namespace vemo::robot_platforms::detail::test
