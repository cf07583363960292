/*
 * These tests drive a KaironHttpsConnection directly against a FakeRestRobot, one layer below the
 * client's operations, and check what goes over the wire and what its completion handler receives.
 * A test first sets the robot's replies, then starts the connection, sends requests and waits for
 * their completions in an HttpsCompletions recorder. An HTTP status such as 302 reaches the
 * handler with error 0; error 8 is kept for exchanges that break off, time out, cannot connect or
 * redirect too often. Several tests count the robot's requests or connections, so the waits
 * between sends are part of what they check.
 */
#include "robot_platforms/detail/kairon_https_connection.h"

#include "sdk/robot_platforms/detail/kairon_https_connection_fixture.h"
#include "support/fake_robot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vemo::robot_platforms::detail::test {
namespace {

// Keeps the fields in the order in which the request holds them, so that a test can check the
// order itself.
std::vector<std::string> headerNames(const FakeRestRequest& request)
{
    std::vector<std::string> names;
    for (const auto& field : request.headers)
        names.push_back(field.first);
    return names;
}

TEST(KaironHttpsConnectionUrlTest, url_is_address_then_port_then_target)
{
    FakeRestRobot robot;
    robot.onOther(FakeRestRobot::reply(200));
    const std::string port = std::to_string(robot.port());
    struct Case {
        const char* label;
        std::string address;
        int32_t port;
    };
    // All three forms must lead to the same robot and the same Host field. A port of zero or below
    // adds nothing, so the address has to bring its own.
    const Case cases[] = {
        {"bare host and port", "127.0.0.1", robot.port()},
        {"scheme and port in the address, port 0", "http://127.0.0.1:" + port, 0},
        {"port in the address, negative port", "127.0.0.1:" + port, -1},
    };
    for (const Case& c : cases) {
        auto connection = makeKaironHttpsConnection();
        ASSERT_TRUE(connection->setServer(c.address, c.port)) << c.label;
        connection->start();
        HttpsCompletions done;
        connection->asyncRequest(makeHttpsRequest("GET", "/api/core/system/health"), done.handler(), true);
        ASSERT_TRUE(done.waitFor(1)) << c.label;
        connection->stop();
        EXPECT_FALSE(done.all()[0].error) << c.label;
        // The passes run one after the other, so the last recorded request is the one this pass
        // sent.
        const FakeRestRequest received = robot.requests().back();
        EXPECT_EQ(received.target, "/api/core/system/health") << c.label;
        EXPECT_EQ(received.header("Host"), "127.0.0.1:" + port) << c.label;
    }
}

TEST_F(KaironHttpsConnectionTest, headers_go_out_sorted_by_name_without_expect_or_user_agent)
{
    robot.onOther(FakeRestRobot::reply(200));
    start();
    // The headers go into a std::map, which already holds them as Accept, Zeta, alpha whatever the
    // order here. The test shows that this order lasts until they are sent.
    const auto outcome = exchange(makeHttpsRequest("POST", "/api/core/x", std::string(2000, 'b'),
                                              {{"alpha", "3"}, {"Zeta", "2"}, {"Accept", "application/json"}}));
    ASSERT_FALSE(outcome.error);

    const FakeRestRequest received = robot.requests().at(0);
    auto names = headerNames(received);
    // The request also carries fields that the test did not set, such as Host. They are dropped,
    // so only the order of the three given ones is compared.
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& n) { return n != "Accept" && n != "Zeta" && n != "alpha"; }),
                names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Accept", "Zeta", "alpha"}));  // byte order: capitals first
    EXPECT_EQ(received.header("Accept"), "application/json");
    EXPECT_EQ(received.header("Zeta"), "2");
    EXPECT_FALSE(received.header("Expect"));  // a large body is not held for "100-continue"
    EXPECT_FALSE(received.header("User-Agent"));
}

TEST_F(KaironHttpsConnectionTest, body_bytes_go_out_exactly_with_the_method_word_unchanged)
{
    robot.onOther(FakeRestRobot::reply(200));
    start();
    struct Case {
        const char* method;
        std::string body;
    };
    // GET and DELETE carry bodies here just as PUT does. The PUT body needs its length, 10,
    // spelled out: it starts with a zero byte, at which a string built from the bare literal would
    // end at once.
    const Case cases[] = {
        {"GET", "{\"id\":7}\n"},
        {"DELETE", "[1,2]\n"},
        {"PUT", std::string("\0\x01\xff\r\n\r\nend", 10)},
        {"POST", ""},
    };
    // exchange() waits for each completion, so the robot's record has the same order as the cases
    // and can be compared by index.
    for (const Case& c : cases)
        ASSERT_FALSE(exchange(makeHttpsRequest(c.method, "/api/core/item", c.body)).error) << c.method;

    const auto received = robot.requests();
    ASSERT_EQ(received.size(), std::size(cases));
    for (std::size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(received[i].method, cases[i].method);
        EXPECT_EQ(received[i].body, cases[i].body) << cases[i].method;
        if (cases[i].body.empty())
            EXPECT_FALSE(received[i].header("Content-Length")) << "no body, no length";
        else
            EXPECT_EQ(received[i].header("Content-Length"), std::to_string(cases[i].body.size()));
    }
}

TEST_F(KaironHttpsConnectionTest, reply_status_fields_and_body_reach_the_handler_on_the_worker)
{
    // The raw reply fixes every byte, spacing included. Content-Length 4 covers the two braces,
    // the newline and the byte 1.
    robot.on("GET", "/api/core/raw",
             FakeRestRobot::replyRaw("HTTP/1.1 201 Created\r\nTight:value\r\nLoose:  two\r\nTwice: first\r\n"
                                     "Twice: second\r\nContent-Length: 4\r\nConnection: close\r\n\r\n{}\n\x01"));
    start();
    const auto outcome = exchange(makeHttpsRequest("GET", "/api/core/raw"));

    EXPECT_EQ(outcome.error, kaironError(0));
    // The handler must run on the connection's thread, not on the one that sent the request.
    EXPECT_NE(outcome.thread, std::this_thread::get_id());
    EXPECT_EQ(outcome.response.status, 201);
    EXPECT_EQ(outcome.response.statusLine, "HTTP/1.1 201 Created");
    EXPECT_EQ(outcome.response.headers.at("Tight"), "value");
    // At most one space after the colon is removed: of the two that were sent, one stays in the
    // value.
    EXPECT_EQ(outcome.response.headers.at("Loose"), " two");
    // A repeated field keeps its last value; the two are not joined.
    EXPECT_EQ(outcome.response.headers.at("Twice"), "second");
    EXPECT_EQ(outcome.body(), "{}\n\x01");
}

// The status line and body come from the final reply, while the header map gathers the fields of
// both replies.
TEST_F(KaironHttpsConnectionTest, redirect_to_the_same_origin_keeps_method_and_body)
{
    robot.on("POST", "/api/core/old", FakeRestRobot::redirect(307, "/api/core/new"));
    robot.on("POST", "/api/core/new", FakeRestRobot::reply(200, "moved", {{"Where", "new"}}));
    start();
    const auto outcome = exchange(makeHttpsRequest("POST", "/api/core/old", "{\"a\":1}\n"));

    EXPECT_EQ(outcome.error, kaironError(0));
    EXPECT_EQ(outcome.response.statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(outcome.body(), "moved");
    EXPECT_EQ(outcome.response.headers.at("Location"), "/api/core/new");  // fields of both replies
    EXPECT_EQ(outcome.response.headers.at("Where"), "new");
    const auto received = robot.requests();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].method, "POST");
    EXPECT_EQ(received[1].body, "{\"a\":1}\n");
}

TEST_F(KaironHttpsConnectionTest, redirect_to_another_host_is_not_followed)
{
    // The second robot has the same address and differs only in its port, which is enough to make
    // it another origin.
    FakeRestRobot other;
    other.onOther(FakeRestRobot::reply(200, "stolen"));
    robot.on("PUT", "/api/core/config",
             FakeRestRobot::redirect(302, "http://127.0.0.1:" + std::to_string(other.port()) + "/grab"));
    start();
    const auto outcome = exchange(makeHttpsRequest("PUT", "/api/core/config", "{\"secret\":1}\n"));

    // A redirect that is not followed is a finished exchange: the handler gets the 302 with error
    // 0 and has to look at the status itself.
    EXPECT_EQ(outcome.error, kaironError(0));
    EXPECT_EQ(outcome.response.status, 302);
    EXPECT_EQ(other.requestCount(), 0u);
    EXPECT_EQ(robot.requestCount(), 1u);
}

TEST_F(KaironHttpsConnectionTest, redirects_are_not_followed_when_not_asked_nor_past_five)
{
    robot.on("GET", "/api/core/loop", FakeRestRobot::redirect(302, "/api/core/loop"));
    start();
    const auto unfollowed = exchange(makeHttpsRequest("GET", "/api/core/loop"), false);
    EXPECT_EQ(unfollowed.error, kaironError(0));
    EXPECT_EQ(unfollowed.response.status, 302);
    EXPECT_EQ(robot.requestCount(), 1u);

    // The route redirects to itself, so following it never reaches a final reply. The sixth
    // request gets one more 302, and the exchange then ends with 8.
    const auto looped = exchange(makeHttpsRequest("GET", "/api/core/loop"), true);
    EXPECT_EQ(looped.error, kaironError(8));
    EXPECT_EQ(robot.requestCount(), 1u + 6u);  // the first and five redirects
}

TEST_F(KaironHttpsConnectionTest, exchanges_without_a_complete_reply_end_with_the_transport_error)
{
    robot.on("GET", "/silent", FakeRestRobot::never());
    // A status line and a body cut inside a number ("12" of "1234").
    robot.on("GET", "/cut", FakeRestRobot::replyRaw("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n12"));
    start();
    auto silent = makeHttpsRequest("GET", "/silent");
    // The short limit ends the unanswered request long before exchange() would give up waiting for
    // it.
    silent->totalTimeout = std::chrono::milliseconds(200);
    const auto timedOut = exchange(silent);
    const auto cut = exchange(makeHttpsRequest("GET", "/cut"));

    // The fixture's connection is already bound to the robot, so the refused case needs one of its
    // own, aimed at a port where nothing listens.
    auto refusedConnection = makeKaironHttpsConnection();
    ASSERT_TRUE(refusedConnection->setServer("127.0.0.1", pilotdeck::test::FakeRobot::unusedPort()));
    refusedConnection->start();
    HttpsCompletions refused;
    refusedConnection->asyncRequest(makeHttpsRequest("GET", "/x"), refused.handler(), true);
    ASSERT_TRUE(refused.waitFor(1));
    refusedConnection->stop();

    EXPECT_EQ(timedOut.error, kaironError(8));
    // No byte of a reply came, so the status line stays empty, unlike in the cut exchange, where
    // status 200 had already arrived.
    EXPECT_TRUE(timedOut.response.statusLine.empty());
    EXPECT_EQ(cut.error, kaironError(8));
    EXPECT_EQ(cut.response.status, 200);  // what arrived is kept, the error decides
    EXPECT_EQ(refused.all()[0].error, kaironError(8));
}

TEST_F(KaironHttpsConnectionTest, fast_reply_is_not_held_back_by_a_slow_transfer)
{
    robot.on("GET", "/slow", FakeRestRobot::replyAfter(std::chrono::milliseconds(400), 200, "slow"));
    robot.on("GET", "/fast", FakeRestRobot::reply(200, "fast"));
    start();
    send(makeHttpsRequest("GET", "/slow"));
    // The slow request must be at the robot before the fast ones start; otherwise they would not
    // be sure to run beside it.
    ASSERT_TRUE(robot.waitForRequests(1));
    // Polled one after the other, like a pose, while the slow one runs.
    for (int i = 0; i < 3; ++i) {
        send(makeHttpsRequest("GET", "/fast"));
        // Waiting for each fast reply frees its connection for the next request. It also shows
        // that the reply overtook the slow one, which is due only after 400 ms and therefore comes
        // fourth.
        ASSERT_TRUE(done.waitFor(static_cast<std::size_t>(i) + 1));
    }
    ASSERT_TRUE(done.waitFor(4));

    const auto outcomes = done.all();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(outcomes[i].body(), "fast");
    EXPECT_EQ(outcomes[3].body(), "slow");
    EXPECT_EQ(robot.connectionCount(), 2u);  // the fast ones reuse their connection
}

TEST_F(KaironHttpsConnectionTest, connections_are_kept_between_bursts_of_requests)
{
    // The 20 ms delay keeps the eight requests of a burst open together, so that each needs a
    // connection of its own.
    robot.onOther(FakeRestRobot::replyAfter(std::chrono::milliseconds(20), 200));
    start();
    for (std::size_t burst = 1; burst <= 3; ++burst) {
        for (int i = 0; i < 8; ++i)
            send(makeHttpsRequest("GET", "/api/core/pose"));
        // The recorder is never emptied, so the target grows with the bursts: 8, 16, 24. The wait
        // also leaves all connections idle before the next burst.
        ASSERT_TRUE(done.waitFor(8 * burst));
    }
    // 24 requests over 8 connections: the second and third bursts open no new ones.
    EXPECT_EQ(robot.connectionCount(), 8u);
}

TEST_F(KaironHttpsConnectionTest, handlers_may_throw_or_issue_requests_and_the_worker_goes_on)
{
    robot.onOther(FakeRestRobot::reply(200, "ok"));
    start();
    // The handlers of /throws and /first do not write to `done`, so the first outcome recorded
    // there must be that of /from-handler, sent from inside a handler after another one threw.
    connection->asyncRequest(
        makeHttpsRequest("GET", "/throws"),
        [](const error_code&, const KaironHttpsRequest&, const KaironHttpsResponse&) {
            throw std::runtime_error("decoder failed");
        },
        true);
    connection->asyncRequest(
        makeHttpsRequest("GET", "/first"),
        [this](const error_code&, const KaironHttpsRequest&, const KaironHttpsResponse&) {
            send(makeHttpsRequest("GET", "/from-handler"));
        },
        true);
    ASSERT_TRUE(done.waitFor(1));

    EXPECT_EQ(done.all()[0].url, "/from-handler");
    EXPECT_FALSE(done.all()[0].error);
    EXPECT_EQ(robot.requestCount(), 3u);
}

TEST_F(KaironHttpsConnectionTest, request_ids_start_at_a_multiple_of_65536_and_count_up)
{
    robot.onOther(FakeRestRobot::reply(200));
    // Reading the next id does not use it up: after three requests the value is first + 3,
    // although it was read here before them.
    const uint32_t first = connection->nextRequestId();
    EXPECT_EQ(first % 65536, 0u);
    // Below 2^31 the id stays positive when it is held in a signed 32-bit number.
    EXPECT_LT(first, 1u << 31);
    start();
    for (int i = 0; i < 3; ++i)
        send(makeHttpsRequest("GET", "/x"));
    ASSERT_TRUE(done.waitFor(3));
    EXPECT_EQ(connection->nextRequestId(), first + 3);
}

} // namespace
} // namespace vemo::robot_platforms::detail::test
