/*
 * Drives a connection through start, stop and release against a fake robot and checks what becomes
 * of requests issued before, during and after its running time. Requests go out through the
 * fixture's send, and their outcomes, with error, URL and handler thread, gather in done. Where a
 * test counts done straight after stop, without waiting, it relies on stop completing the
 * outstanding requests before it returns. The last two tests also watch the connection through a
 * weak pointer to see that nothing keeps it alive.
 */
#include "robot_platforms/detail/kairon_https_connection.h"

#include "sdk/robot_platforms/detail/kairon_https_connection_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace vemo::robot_platforms::detail::test {
namespace {

TEST_F(KaironHttpsConnectionTest, stop_is_idempotent_started_or_not)
{
    // A second connection is used because the fixture's own one is started below; both states get
    // two stops in a row.
    auto unstarted = makeKaironHttpsConnection();
    unstarted->stop();
    unstarted->stop();

    start();
    connection->stop();
    connection->stop();
    EXPECT_EQ(robot.requestCount(), 0u);
}

TEST_F(KaironHttpsConnectionTest, stop_with_requests_in_flight_completes_each_before_it_returns)
{
    robot.on("GET", "/silent", FakeRestRobot::never());
    // Five seconds is long enough that stop, and not the reply, ends this request.
    robot.on("GET", "/slow", FakeRestRobot::replyAfter(std::chrono::seconds(5), 200));
    start();
    send(makeHttpsRequest("GET", "/silent"));
    send(makeHttpsRequest("GET", "/silent"));
    send(makeHttpsRequest("GET", "/slow"));
    // Without this wait, stop could find requests that have not yet reached the robot, which is a
    // different case from being in flight.
    ASSERT_TRUE(robot.waitForRequests(3));
    connection->stop();

    ASSERT_EQ(done.count(), 3u);
    for (const auto& outcome : done.all()) {
        EXPECT_EQ(outcome.error, kaironError(8)) << outcome.url;
        // The handlers run on another thread than the one blocked in stop.
        EXPECT_NE(outcome.thread, std::this_thread::get_id());
    }
}

TEST_F(KaironHttpsConnectionTest, requests_issued_before_start_go_out_once_started)
{
    robot.onOther(FakeRestRobot::reply(200, "late"));
    // The server is set by hand because the fixture's start() would already start the connection,
    // and the request must come first.
    ASSERT_TRUE(connection->setServer("127.0.0.1", robot.port()));
    send(makeHttpsRequest("GET", "/early"));
    connection->start();
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_EQ(done.all()[0].body(), "late");
}

TEST_F(KaironHttpsConnectionTest, requests_that_cannot_go_out_complete_at_once_on_the_calling_thread)
{
    ASSERT_TRUE(connection->setServer("127.0.0.1", robot.port()));
    send(makeHttpsRequest("GET", "@127.0.0.2/x"));  // a target must start with "/"
    send(makeHttpsRequest("GET", "/waiting"));      // never started: dropped by stop
    connection->stop();
    send(makeHttpsRequest("GET", "/after-stop"));

    ASSERT_EQ(done.count(), 3u);
    for (const auto& outcome : done.all()) {
        EXPECT_EQ(outcome.error, kaironError(8)) << outcome.url;
        // No worker was started, so stop itself and the two refused sends have to run the handlers
        // here.
        EXPECT_EQ(outcome.thread, std::this_thread::get_id()) << outcome.url;
    }
    EXPECT_EQ(robot.requestCount(), 0u);
}

TEST_F(KaironHttpsConnectionTest, a_refused_server_address_sends_nothing)
{
    const std::string port = std::to_string(robot.port());
    struct Case {
        std::string address;
        int32_t port;
    };
    // From the second row on the port is the robot's real one, so the address text alone causes
    // the refusal: a scheme, a path, a user name, a second port or nothing at all.
    const Case refused[] = {
        {"file:///etc/passwd", 0},
        {"ftp://127.0.0.1", robot.port()},
        {"127.0.0.1/api", robot.port()},
        {"user@127.0.0.1", robot.port()},
        {"127.0.0.1:" + port, robot.port()},  // two ports
        {"", robot.port()},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(connection->setServer(c.address, c.port)) << c.address;
    // Starting is still allowed after the refusals; the request then fails for want of a server.
    connection->start();
    send(makeHttpsRequest("GET", "/x"));
    ASSERT_EQ(done.count(), 1u);
    EXPECT_EQ(done.all()[0].error, kaironError(8));
    EXPECT_EQ(robot.requestCount(), 0u);
}

TEST_F(KaironHttpsConnectionTest, stop_from_a_handler_returns_the_rest_still_complete_and_the_owner_waits_for_the_worker)
{
    robot.on("GET", "/fast", FakeRestRobot::reply(200));
    robot.on("GET", "/silent", FakeRestRobot::never());
    start();
    send(makeHttpsRequest("GET", "/silent"));
    // The silent request must be in flight before "/fast" is sent, so that the handler's stop has
    // something left to complete.
    ASSERT_TRUE(robot.waitForRequests(1));
    // This handler bypasses done, so the single outcome counted below can only be that of
    // "/silent".
    connection->asyncRequest(
        makeHttpsRequest("GET", "/fast"),
        [this](const error_code&, const KaironHttpsRequest&, const KaironHttpsResponse&) { connection->stop(); },
        true);
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_EQ(done.all()[0].error, kaironError(8));
    EXPECT_EQ(done.all()[0].url, "/silent");

    // The worker may still be winding down; the owner's own stop waits for it.
    connection->stop();
    boost::weak_ptr<KaironHttpsConnection> watch = connection;
    connection.reset();
    // Expiry shows that neither the worker nor a stored handler still holds a reference after the
    // owner's stop.
    EXPECT_TRUE(watch.expired());
}

TEST(KaironHttpsConnectionLifetimeTest, a_stopped_connection_is_released_with_its_last_reference)
{
    FakeRestRobot robot;
    robot.onOther(FakeRestRobot::reply(200));
    auto connection = makeKaironHttpsConnection();
    // A weak pointer observes the connection without extending its life, so the reset below drops
    // the only reference held by the test.
    boost::weak_ptr<KaironHttpsConnection> watch = connection;
    ASSERT_TRUE(connection->setServer("127.0.0.1", robot.port()));
    connection->start();
    HttpsCompletions done;
    connection->asyncRequest(makeHttpsRequest("GET", "/x"), done.handler(), true);
    ASSERT_TRUE(done.waitFor(1));
    connection->stop();
    connection.reset();
    EXPECT_TRUE(watch.expired());
}

} // namespace
} // namespace vemo::robot_platforms::detail::test
