/*
 * Checks how a connection begins and ends and what becomes of its requests, with the fake robot
 * refusing, closing, staying silent or answering late. When a connection ends, waiting requests
 * complete with the error that ended it, and later ones complete with the stored error before the
 * send returns, on the submitting thread. That is why some counts are checked without waiting. In
 * these tests connectionState() is 1 while connected and 2 once closed. The last tests cover
 * handlers that throw or send again, and many threads submitting at once.
 */
#include "robot_platforms/detail/kairon_tcp_connection.h"

#include "sdk/robot_platforms/detail/kairon_tcp_connection_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace vemo::robot_platforms::detail::test {
namespace {

TEST_F(KaironTcpConnectionTest, second_connect_answers_already_connected_on_the_calling_thread)
{
    connectToRobot();
    ConnectOutcome again;
    connection->connect("127.0.0.1", robot.port(), again.callback());
    // No wait is needed, because the refusal is delivered inside connect() itself, on this thread.
    ASSERT_EQ(again.count(), 1u);
    EXPECT_EQ(again.wait(), kaironError(2));
    EXPECT_EQ(again.thread(), std::this_thread::get_id());
    EXPECT_EQ(connected.count(), 1u);
    ASSERT_TRUE(robot.waitForConnections(1));
    // Gives a wrongly opened second socket time to reach the robot before the connections are
    // counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(robot.connectionCount(), 1u);
    EXPECT_EQ(connection->connectionState(), 1);
}

TEST_F(KaironTcpConnectionTest, connection_closed_before_it_is_made_stays_closed)
{
    send("a");
    connection->connect("127.0.0.1", robot.port(), connected.callback());
    // The IO thread does not run yet, so the close comes in before the connect can complete. The
    // connect callback and the queued request must then both report this error, not success.
    connection->closeWithError(kaironError(3));
    connection->start();

    EXPECT_EQ(connected.wait(), kaironError(3));
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_EQ(done.all()[0].error, kaironError(3));
    EXPECT_EQ(connection->connectionState(), 2);
    // The socket still reaches the robot although the connection is closed, so the test waits for
    // it and then checks that the queued request was never written.
    ASSERT_TRUE(robot.waitForConnections(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(robot.frames().empty());
}

TEST_F(KaironTcpConnectionTest, a_later_close_replaces_the_error_that_later_requests_are_told)
{
    connectToRobot();
    send("a");
    ASSERT_TRUE(robot.waitForRequests(1));
    connection->closeWithError(kaironError(3));
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_EQ(done.all()[0].error, kaironError(3));
    send("b");
    // Closing again does not complete "a" or "b" a second time, but it changes the stored error:
    // "b" was told 3 and "c" is told 8.
    connection->closeWithError(kaironError(8));
    send("c");

    ASSERT_EQ(done.count(), 3u);
    EXPECT_EQ(done.all()[1].error, kaironError(3));
    EXPECT_EQ(done.all()[2].error, kaironError(8));
    EXPECT_EQ(connection->connectionState(), 2);
}

TEST_F(KaironTcpConnectionTest, refused_port_reports_one_connect_error_and_fails_every_request)
{
    send("a");
    send("b");
    connection->connect("127.0.0.1", FakeRobot::unusedPort(), connected.callback());
    connection->start();

    const error_code error = connected.wait();
    EXPECT_EQ(error, boost::asio::error::connection_refused);
    ASSERT_TRUE(done.waitFor(2));
    for (const Outcome& outcome : done.all()) {
        EXPECT_EQ(outcome.error, error);
        // A request that fails without a reply still gets a response object, with id 0 and a null
        // result, so handlers can read it without a null check.
        EXPECT_EQ(outcome.response->request_id, 0u);
        EXPECT_TRUE(outcome.response->result.isNull());
    }
    const uint32_t next = connection->nextRequestId();
    send("c");
    ASSERT_EQ(done.count(), 3u);
    EXPECT_EQ(done.all()[2].error, error);
    EXPECT_EQ(done.all()[2].thread, std::this_thread::get_id());
    // A request turned down at once uses up no id.
    EXPECT_EQ(connection->nextRequestId(), next);
    // Returns without a close(), since the failed connect ends the IO thread. After that no second
    // connect callback can arrive, which makes the count final.
    connection->join();
    EXPECT_EQ(connected.count(), 1u);
}

TEST_F(KaironTcpConnectionTest, peer_close_completes_waiting_requests_and_later_ones_at_once)
{
    connectToRobot();
    send("a");
    send("b");
    send("c");
    ASSERT_TRUE(robot.waitForRequests(3));
    robot.closeAll();

    ASSERT_TRUE(done.waitFor(3));
    for (const Outcome& outcome : done.all()) {
        EXPECT_EQ(outcome.error, boost::asio::error::eof);
        // These were waiting when the robot closed, so they complete on the IO thread; "d" below
        // is turned down on the calling thread.
        EXPECT_NE(outcome.thread, std::this_thread::get_id());
    }
    const uint32_t next = connection->nextRequestId();
    send("d");
    ASSERT_EQ(done.count(), 4u);
    EXPECT_EQ(done.all()[3].error, boost::asio::error::eof);
    EXPECT_EQ(done.all()[3].thread, std::this_thread::get_id());
    EXPECT_EQ(connection->nextRequestId(), next);
    EXPECT_EQ(connection->connectionState(), 2);
}

TEST_F(KaironTcpConnectionTest, close_in_the_middle_of_a_reply_fails_the_request_with_end_of_file)
{
    // The part of the reply already received must be discarded, not handed over as a result.
    robot.on("getmap", FakeRobot::closeMidReply("a long map"));
    connectToRobot();
    send("getmap");
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_EQ(done.all()[0].error, boost::asio::error::eof);
}

TEST_F(KaironTcpConnectionTest, owner_close_completes_waiting_requests_with_operation_aborted)
{
    connectToRobot();
    send("a");
    send("b");
    ASSERT_TRUE(robot.waitForRequests(2));
    connection->close();
    ASSERT_TRUE(done.waitFor(2));
    // A plain close() reports operation_aborted, which tells the owner's own close apart from the
    // eof of a robot that hung up.
    for (const Outcome& outcome : done.all())
        EXPECT_EQ(outcome.error, boost::asio::error::operation_aborted);
    connection->join();
}

TEST_F(KaironTcpConnectionTest, waiting_requests_expire_at_their_deadline_with_request_timeout)
{
    ConnectionLog log;
    auto late = std::make_shared<Json::Value>();
    // Keeps the request without answering it, so that its id can be answered after the deadline
    // has passed.
    robot.on("slow", [late](const Json::Value& request, FakeRobotPeer&) { *late = request; });
    robot.on("answer-late", [late](const Json::Value& request, FakeRobotPeer& peer) {
        // By now "slow" has expired and its id is no longer known, so this reply must be logged
        // and dropped and must not complete anything a second time.
        peer.send(FakeRobot::replyFrame(*late, "too late"));
        peer.send(FakeRobot::replyFrame(request, "on time"));
    });
    connectToRobot();
    // Taken before the send, so the measured time cannot come out shorter than the real wait.
    const auto started = std::chrono::steady_clock::now();
    send("slow", Json::Value(), 100);
    send("patient");  // the default 60 s

    ASSERT_TRUE(done.waitFor(1));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
    EXPECT_EQ(done.all()[0].request->command, "slow");
    EXPECT_EQ(done.all()[0].error, kaironError(5));

    send("answer-late");
    ASSERT_TRUE(done.waitFor(2));
    EXPECT_EQ(done.all()[1].request->command, "answer-late");
    EXPECT_TRUE(log.contains("not found"));
    EXPECT_EQ(done.count(), 2u);  // "patient" still waits
}

TEST_F(KaironTcpConnectionTest, a_request_without_a_time_out_of_its_own_expires_at_the_one_set)
{
    connection->setRequestTimeout(100);
    connectToRobot();
    const auto started = std::chrono::steady_clock::now();
    // Uses the overload without a time-out, which falls back to the 100 ms set above; the
    // fixture's send() would pass its own 60 s.
    connection->sendRequest(makeTcpRequest("unanswered"), done.handler());

    ASSERT_TRUE(done.waitFor(1));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
    EXPECT_EQ(done.all()[0].error, kaironError(5));
}

TEST_F(KaironTcpConnectionTest, requests_expire_while_the_connection_is_still_being_made)
{
    // The deadline must not depend on a connect: this request waits in the queue and expires
    // there.
    send("early", Json::Value(), 50);
    connection->start();  // the IO thread runs, no connect was asked
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_EQ(done.all()[0].error, kaironError(5));
}

// A plain TEST, because the fixture would keep its own reference to the connection and close it
// explicitly, while here the destructor has to do the work.
TEST(KaironTcpConnection, destroying_a_connection_never_connected_aborts_waiting_requests)
{
    Completions done;
    {
        auto connection = boost::make_shared<KaironTcpConnection>();
        connection->sendRequest(makeTcpRequest("a"), done.handler());
        connection->sendRequest(makeTcpRequest("b"), done.handler());
        EXPECT_EQ(done.count(), 0u);
    }
    // The IO thread was never started, so the handlers ran inside the destructor at the end of the
    // scope and need no wait.
    ASSERT_EQ(done.count(), 2u);
    for (const Outcome& outcome : done.all())
        EXPECT_EQ(outcome.error, boost::asio::error::operation_aborted);
}

TEST_F(KaironTcpConnectionTest, throwing_completion_handler_is_contained_and_later_replies_complete)
{
    robot.onOther(FakeRobot::reply("ok"));
    connectToRobot();
    auto throwing = [](const error_code&, const boost::shared_ptr<KaironTcpRequest>&,
                       const boost::shared_ptr<KaironTcpResponse>&) { throw std::runtime_error("callback failed"); };
    connection->sendRequest(makeTcpRequest("a"), throwing);
    // An int is not a std::exception, so the connection has to catch everything. An exception that
    // escaped the IO thread would call std::terminate and end the whole test program.
    connection->sendRequest(makeTcpRequest("b"), [](auto&&...) { throw 42; });
    send("c");
    ASSERT_TRUE(done.waitFor(1));
    // Just "c" reports to the recorder, so its success shows that the IO thread survived both
    // throws.
    EXPECT_FALSE(done.all()[0].error);
    EXPECT_EQ(connection->connectionState(), 1);
}

TEST_F(KaironTcpConnectionTest, completion_handler_may_submit_the_next_request)
{
    robot.onOther([](const Json::Value& request, FakeRobotPeer& peer) {
        peer.send(FakeRobot::replyFrame(request, request["args"]));
    });
    connectToRobot();
    std::atomic<int> step{0};
    KaironCompletionHandler next;
    // Captures next by reference so the handler can pass itself on. The results run 1, 2, 3, 4, 5;
    // at 5 it sends "last" instead, whose outcome goes to done. Waiting for that one outcome keeps
    // step and next alive until the chain has ended.
    next = [&](const error_code&, const boost::shared_ptr<KaironTcpRequest>&,
               const boost::shared_ptr<KaironTcpResponse>& response) {
        step = response->result.asInt();
        if (step < 5)
            connection->sendRequest(makeTcpRequest("step", step + 1), next);
        else
            connection->sendRequest(makeTcpRequest("last", "end"), done.handler());
    };
    connection->sendRequest(makeTcpRequest("step", 1), next);
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_EQ(step, 5);
}

TEST_F(KaironTcpConnectionTest, concurrent_submitters_each_get_their_own_reply_exactly_once)
{
    robot.setRecording(false);
    robot.onOther([](const Json::Value& request, FakeRobotPeer& peer) {
        peer.send(FakeRobot::replyFrame(request, request["args"]));
    });
    connectToRobot();
    constexpr int threads = 6, perThread = 150;
    std::vector<std::thread> submitters;
    for (int t = 0; t < threads; ++t) {
        submitters.emplace_back([&, t] {
            // The value is unique to thread and turn because perThread stays below 1000: thread 2,
            // turn 7 sends 2007.
            for (int i = 0; i < perThread; ++i)
                send("echo", t * 1000 + i);
        });
    }
    for (auto& thread : submitters)
        thread.join();

    ASSERT_TRUE(done.waitFor(threads * perThread));
    std::vector<int> seen;
    for (const Outcome& outcome : done.all()) {
        EXPECT_FALSE(outcome.error);
        // The robot echoes the arguments, so a reply handed to another thread's request would show
        // up as a mismatch here.
        EXPECT_EQ(outcome.response->result, outcome.request->args);
        seen.push_back(outcome.request->args.asInt());
    }
    std::sort(seen.begin(), seen.end());
    // Sorting puts equal values side by side, so finding no equal neighbours means no request
    // completed twice. With 6 * 150 = 900 outcomes, each request then completed exactly once.
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen.size(), std::size_t(threads * perThread));
}

} // namespace
} // namespace vemo::robot_platforms::detail::test
