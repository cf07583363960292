/*
 * Runs the TCP client's asynchronous operations against a fake robot, with the focus on how they
 * complete: with a value, an error word, a time-out or a closed connection. Some tests pass a
 * callback and wait on a promise that it fills; others go through invokeSync, which blocks the
 * caller until the callback comes and turns errors into exceptions. Callbacks can run on the
 * client's IO thread while the test thread waits, so gates and request counts fix the order of
 * events where it matters.
 */
#include "robot_platforms/detail/kairon_tcp_client.h"

#include "sdk/robot_platforms/detail/kairon_command_cases.h"

#include "core/imu.h"
#include "core/pose_entry.h"
#include "features/location_provider/map.h"
#include "robot_platforms/detail/kairon_error_handler.h"
#include "robot_platforms/detail/kairon_sync.h"
#include "robot_platforms/kairon/kairon_error_category.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/gate.h"
#include "support/outcome_recorder.h"

#include <boost/asio/error.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

namespace vemo::robot_platforms::detail {
namespace {

using boost::system::error_code;
using pilotdeck::test::FakeRobot;
using Parse = Json::Value (*)(const std::string&);
// The pointer type selects the parseJson form that takes a std::string.
constexpr Parse parseText = pilotdeck::test::parseJson;
namespace lp = features::location_provider;

TEST(KaironTcpClient, host_is_empty_before_connect_and_the_given_text_after)
{
    auto client = KaironTcpClient::create();
    EXPECT_EQ(client->getHost(), "");
    std::promise<error_code> outcome;
    client->connect("127.0.0.1", FakeRobot::unusedPort(), [&](const error_code& e) { outcome.set_value(e); });
    // An error_code converts to true when it holds an error, so this expects the connect to fail.
    // The wait also keeps the promise alive until the callback, which captures it by reference,
    // has run.
    EXPECT_TRUE(getWithin(outcome.get_future(), "connect to an unused port"));
    // The host is kept even though the connection was never made.
    EXPECT_EQ(client->getHost(), "127.0.0.1");
}

TEST(KaironTcpClient, operation_after_a_failed_connect_completes_with_the_error_and_default)
{
    auto client = KaironTcpClient::create();
    std::promise<error_code> connected;
    client->connect("127.0.0.1", FakeRobot::unusedPort(), [&](const error_code& e) { connected.set_value(e); });
    const error_code failure = getWithin(connected.get_future(), "connect to an unused port");
    // The connect callback runs just before the connection closes, so the
    // request may still be taken and then completed by the close.
    std::promise<std::pair<error_code, int>> outcome;
    client->getLocalizationQuality([&](const error_code& e, int v) { outcome.set_value({e, v}); });
    const auto [error, quality] = getWithin(outcome.get_future(), "getLocalizationQuality");
    // Compared with the connect's own error, not a fixed value: the operation must report why
    // there is no connection. The quality stays at its default of 0.
    EXPECT_EQ(error, failure);
    EXPECT_EQ(quality, 0);
}

// A callback holds the IO thread, so the socket's close waits behind it: the
// requests made after disconnect still fail at once, and none goes out.
TEST(KaironTcpClient, requests_after_disconnect_fail_at_once_and_never_reach_the_robot)
{
    // The robot, gates and recorder are declared before the client, so they outlive it and the
    // callbacks that refer to them.
    FakeRobot robot;
    robot.on("getpose", FakeRobot::reply(parseText(R"({"x":1})")));
    pilotdeck::test::Gate inCallback;
    pilotdeck::test::Gate release;
    pilotdeck::test::OutcomeRecorder<error_code> outcomes;
    auto client = connectedClient(robot);
    client->getPose([&](const error_code&, const Pose&) {
        inCallback.open();
        release.wait();
    });
    // Disconnecting may start only once the IO thread is known to be held inside the callback;
    // otherwise the close could run first.
    EXPECT_TRUE(inCallback.wait());
    client->disconnect();
    constexpr std::size_t count = 20;
    for (std::size_t i = 0; i < count; ++i)
        client->getLoopClosure([&](const error_code& e, bool) { outcomes.add(e); });
    // Read while the IO thread is still held, so it counts only the requests that completed
    // without that thread's help.
    const std::size_t atOnce = outcomes.count();
    // Opened before the first ASSERT that follows, because an early return there would leave the
    // IO thread waiting on the gate.
    release.open();
    EXPECT_EQ(atOnce, count);
    ASSERT_TRUE(outcomes.waitFor(count));
    for (const error_code& e : outcomes.all())
        EXPECT_EQ(e, boost::asio::error::operation_aborted);
    // Once the robot has seen the hang-up, no request can still be on its way. The single one it
    // received is the getpose from the start.
    ASSERT_TRUE(robot.waitForHangUps(1));
    EXPECT_EQ(robot.requests().size(), 1u);
}

TEST(KaironTcpClient, unconvertible_reply_completes_with_parse_invalid_and_the_default)
{
    FakeRobot robot;
    // The replies are valid JSON of the wrong kind, so the failure comes from converting them to
    // the result type. A plain object, a list, a map and an optional are each tried.
    robot.on("getpose", FakeRobot::reply(Json::Value("oops")));
    robot.on("gethomedocks", FakeRobot::reply(Json::Value("oops")));
    robot.on("getmapdata", FakeRobot::reply(Json::Value(7)));
    robot.on("getimuinrobotcoordinate", FakeRobot::reply(Json::Value("oops")));
    auto client = connectedClient(robot);
    EXPECT_THROW(invokeSync<Pose>([&](auto done) { client->getPose(done); }), ParseInvalidException);
    EXPECT_THROW(invokeSync<std::vector<core::PoseEntry>>([&](auto done) { client->getHomeDocks(done); }),
                 ParseInvalidException);
    EXPECT_THROW(invokeSync<lp::Map>([&](auto done) {
        client->getMapData(lp::MapType(0), RectangleF(), lp::MapKind(0), done);
    }), ParseInvalidException);
    // An optional could hide the problem by coming back empty; a bad reply must still be an error.
    EXPECT_THROW(invokeSync<boost::optional<core::Imu>>([&](auto done) { client->getImuInRobotCoordinate(done); }),
                 ParseInvalidException);
}

TEST(KaironTcpClientBlocking, returns_the_value_of_the_reply)
{
    FakeRobot robot;
    // The delay makes the caller really wait before the value arrives.
    robot.on("getlocalizationquality", FakeRobot::replyAfter(std::chrono::milliseconds(20), Json::Value(66)));
    auto client = connectedClient(robot);
    EXPECT_EQ(invokeSync<int>([&](auto done) { client->getLocalizationQuality(done); }), 66);
}

TEST(KaironTcpClientBlocking, error_word_of_the_robot_throws_its_exception)
{
    FakeRobot robot;
    robot.on("clearmap", FakeRobot::reply(parseText(R"({"code":0,"codestr":"unsupported_command"})")));
    auto client = connectedClient(robot);
    EXPECT_THROW(invokeSync<bool>([&](auto done) { client->clearMap(lp::MapKind(0), done); }),
                 UnsupportedCommandException);
}

// The time-out passed is 5000 while the test allows one second, so a call that sat out its
// time-out would fail the check.
TEST(KaironTcpClientBlocking, closed_connection_throws_at_once)
{
    FakeRobot robot;
    auto client = connectedClient(robot);
    client->disconnect();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(invokeSync<bool>([&](auto done) { client->getLoopClosure(done); }, 5000), ConnectionFailException);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// The robot has no script and does not answer. Both forms of invokeSync are covered, with a result
// and with void, using a short time-out of 100.
TEST(KaironTcpClientBlocking, silent_robot_times_out_with_connection_timeout)
{
    FakeRobot robot;
    auto client = connectedClient(robot);
    EXPECT_THROW(invokeSync<Pose>([&](auto done) { client->getPose(done); }, 100), ConnectionTimeOutException);
    EXPECT_THROW(invokeSync<void>([&](auto done) { client->publishAuxiliaryPose("s", Pose(), done); }, 100),
                 ConnectionTimeOutException);
}

TEST(KaironTcpClientBlocking, robot_closing_the_connection_fails_the_waiting_call)
{
    FakeRobot robot;
    // The connection breaks partway through the reply, which must surface as a connection failure,
    // not as a parse error or a time-out.
    robot.on("getpose", FakeRobot::closeMidReply(parseText(R"({"x":1})")));
    auto client = connectedClient(robot);
    EXPECT_THROW(invokeSync<Pose>([&](auto done) { client->getPose(done); }), ConnectionFailException);
}

TEST(KaironTcpClientBlocking, destroying_the_client_completes_waiting_calls_with_operation_aborted)
{
    FakeRobot robot;
    auto client = connectedClient(robot);
    std::promise<error_code> outcome;
    client->getPose([&](const error_code& e, const Pose&) { outcome.set_value(e); });
    // Waiting for the requests to arrive, here and after the thread starts, makes sure both calls
    // are pending when disconnect() runs; one made later would be refused at once and test
    // something else.
    ASSERT_TRUE(robot.waitForRequests(1));
    auto future = outcome.get_future();
    std::thread waiter([&] {
        EXPECT_THROW(invokeSync<bool>([&](auto done) { client->getLoopClosure(done); }, 10000), std::exception);
    });
    ASSERT_TRUE(robot.waitForRequests(2));
    client->disconnect();
    // The waiter uses the client through a reference, so it has to finish before reset() clears
    // the pointer.
    waiter.join();
    client.reset();
    EXPECT_EQ(getWithin(std::move(future), "getPose"), boost::asio::error::operation_aborted);
}

// The reply to the inner call could only be read by the thread that would be blocked waiting for
// it. invokeSync must notice this and throw std::logic_error instead of hanging until the
// time-out.
TEST(KaironTcpClientBlocking, blocking_call_from_a_callback_on_the_io_thread_fails_at_once)
{
    FakeRobot robot;
    robot.on("getpose", FakeRobot::reply(parseText(R"({"x":1})")));
    auto client = connectedClient(robot);
    std::promise<std::string> outcome;
    client->getPose([&](const error_code&, const Pose&) {
        // Each way out sets the promise, so the test thread gets a distinct word instead of a bare
        // time-out.
        try {
            invokeSync<bool>([&](auto done) { client->getLoopClosure(done); }, 10000);
            outcome.set_value("returned");
        } catch (const std::logic_error&) {
            outcome.set_value("refused");
        } catch (...) {
            outcome.set_value("other");
        }
    });
    EXPECT_EQ(getWithin(outcome.get_future(), "blocking call from the IO thread"), "refused");
}

// The client itself has no command for these values and says so. KaironSystemResourceImpl offers
// getters of the same names, which read them from the "getsystemresource" summary.
TEST(KaironTcpClientBlocking, operations_without_a_command_throw_unsupported_command_instead_of_timing_out)
{
    FakeRobot robot;
    auto client = connectedClient(robot);
    // With the default time-out a call that waited would throw ConnectionTimeOutException.
    EXPECT_THROW(invokeSync<int>([&](auto done) { client->getBatteryPercentage(done); }), UnsupportedCommandException);
    EXPECT_THROW(invokeSync<bool>([&](auto done) { client->getBatteryIsCharging(done); }), UnsupportedCommandException);
    EXPECT_THROW(invokeSync<bool>([&](auto done) { client->getDcIsConnected(done); }), UnsupportedCommandException);
    EXPECT_THROW(invokeSync<int>([&](auto done) { client->getBoardTemperature(done); }), UnsupportedCommandException);
    EXPECT_EQ(robot.received(), "");
}

} // namespace
} // namespace vemo::robot_platforms::detail
