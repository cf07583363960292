#include "robot_platforms/detail/kairon_tcp_connection.h"

#include "robot_platforms/detail/kairon_wire_format.h"
#include "sdk/robot_platforms/detail/kairon_tcp_connection_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail::test {
namespace {

// Far more than loopback socket buffers hold while the robot does not read, so
// the rest of it waits in the connection's own queue.
constexpr std::size_t fillBytes = std::size_t(8) << 20;
// Megabytes through the fake robot, under the thread sanitizer on a loaded
// machine, can take half a minute: past the requests' own time-out, so the
// outcome always comes in.
constexpr std::chrono::seconds largeTransferDeadline{120};

class StalledRobotTest : public KaironTcpConnectionTest {
protected:
    void stallRobot()
    {
        connectToRobot();
        ASSERT_TRUE(robot.waitForConnections(1));
        robot.peer()->stopReading();
        send("fill", std::string(fillBytes, 'f'));
    }

    std::vector<std::string> commandsReceived() const
    {
        std::vector<std::string> commands;
        for (const Json::Value& request : robot.requests())
            commands.push_back(request["command"].asString());
        return commands;
    }
};

TEST_F(StalledRobotTest, requests_that_expire_before_their_bytes_go_out_are_never_sent)
{
    stallRobot();
    for (int i = 0; i < 10; ++i)
        send("late", std::string(64 * 1024, 'l'), 200);
    ASSERT_TRUE(done.waitFor(10));
    for (const Outcome& outcome : done.all())
        EXPECT_EQ(outcome.error, kaironError(5));

    robot.on("after", FakeRobot::reply("ok"));
    robot.peer()->resumeReading();
    send("after");
    ASSERT_TRUE(done.waitFor(11, largeTransferDeadline));
    EXPECT_EQ(done.all()[10].response->result, "ok");
    EXPECT_EQ(commandsReceived(), (std::vector<std::string>{"fill", "after"}));
}

TEST_F(StalledRobotTest, requests_that_expire_behind_a_request_going_out_slowly_are_never_sent)
{
    // Small socket buffers on both sides, so that most of a megabyte waits in the client.
    constexpr int socketBuffer = 16 * 1024;
    robot.setReceiveBufferSize(socketBuffer);
    connection->connect("127.0.0.1", robot.port(), [this](const error_code& error) {
        error_code ignored;
        connection->socket().set_option(boost::asio::socket_base::send_buffer_size(socketBuffer), ignored);
        connected.callback()(error);
    });
    connection->start();
    ASSERT_FALSE(connected.wait());
    ASSERT_TRUE(robot.waitForConnections(1));
    robot.peer()->stopReading();
    robot.on("fill", FakeRobot::stopReading());
    robot.on("bulk", FakeRobot::reply("bulk"));
    robot.on("after", FakeRobot::reply("ok"));
    send("fill", std::string(1 << 20, 'f'));
    send("bulk", std::string(1 << 20, 'b'));
    for (int i = 0; i < 10; ++i)
        send("late", std::string(socketBuffer, 'l'), 500);

    // The robot takes the first request and stops again with the second one on its way.
    robot.peer()->resumeReading();
    ASSERT_TRUE(robot.waitForRequests(1));
    ASSERT_TRUE(done.waitFor(10));
    for (const Outcome& outcome : done.all())
        EXPECT_EQ(outcome.error, kaironError(5));

    robot.peer()->resumeReading();
    send("after");
    ASSERT_TRUE(done.waitFor(12, largeTransferDeadline));
    EXPECT_EQ(commandsReceived(), (std::vector<std::string>{"fill", "bulk", "after"}));
}

TEST_F(StalledRobotTest, a_full_send_queue_fails_new_requests_at_once_as_connection_lost)
{
    stallRobot();
    const std::string body(1 << 20, 'q');
    const std::size_t frameSize = encodeRequestFrame({"queued", body}, 0).size();
    const std::size_t fitting = KaironTcpTransport::sendQueueLimit / frameSize;
    for (int i = 0; i < 8; ++i)
        send("queued", body);

    // Refused ones complete before send returns, on the submitting thread.
    ASSERT_EQ(done.count(), 8 - fitting);
    for (const Outcome& outcome : done.all()) {
        EXPECT_EQ(outcome.error, kaironError(KaironTcpConnection::connectionLostValue));
        EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    }

    // The connection itself goes on once the robot reads again.
    robot.on("after", FakeRobot::reply("ok"));
    robot.peer()->resumeReading();
    send("after");
    ASSERT_TRUE(done.waitFor(8 - fitting + 1, largeTransferDeadline));
    EXPECT_EQ(done.all().back().response->result, "ok");
    const auto commands = commandsReceived();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "queued"), std::ptrdiff_t(fitting));
}

TEST_F(KaironTcpConnectionTest, a_large_reply_does_not_keep_its_buffer)
{
    robot.on("getmap", FakeRobot::reply(std::string(std::size_t(8) << 20, 'm')));
    robot.on("getpose", FakeRobot::reply("pose"));
    connectToRobot();
    send("getmap");
    ASSERT_TRUE(done.waitFor(1, largeTransferDeadline));
    ASSERT_FALSE(done.all()[0].error);

    // Read on the IO thread, where the reply buffer lives, after the large reply was taken.
    std::atomic<std::size_t> held{0};
    connection->sendRequest(makeTcpRequest("getpose"), [&](auto&&...) {
        held = connection->handler().replyBufferCapacity();
        done.handler()(error_code(), nullptr, nullptr);
    });
    ASSERT_TRUE(done.waitFor(2));
    EXPECT_LE(held.load(), KaironReplyFrames::retainedCapacity);
}

} // namespace
} // namespace vemo::robot_platforms::detail::test
