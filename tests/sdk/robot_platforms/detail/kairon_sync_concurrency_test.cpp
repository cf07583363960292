// Blocking calls over the feature test double and both real clients: what a
// completion turns into, and completions that come inline, twice, late or never.
#include "robot_platforms/detail/kairon_sync.h"

#include "robot_platforms/sdk_exceptions.h"
#include "sdk/robot_platforms/detail/kairon_https_client_fixture.h"
#include "support/connected_client.h"
#include "support/json_text.h"
#include "support/scripted_client.h"

#include <boost/bind/bind.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace vemo::robot_platforms::detail {
namespace {

using pilotdeck::test::FakeRestRobot;
using pilotdeck::test::FakeRobot;
using pilotdeck::test::parseJson;
using pilotdeck::test::ScriptedClient;
using Delivery = ScriptedClient::Delivery;
using Clock = std::chrono::steady_clock;

// "value:<n>" or the name of the SDK exception the call threw.
template <typename Call>
std::string syncOutcomeOf(Call&& call)
{
    // Only SDK exceptions become text; an exception of another kind passes through and fails the
    // test.
    try {
        return "value:" + std::to_string(call());
    } catch (const system::detail::ExceptionBase& e) {
        return e.name();
    }
}

int blockingQuality(KaironAsyncClient& client, int timeoutMs)
{
    // Turns the callback-style request into a blocking one: invokeSync supplies the callback,
    // waits at most timeoutMs for it, then returns the value or throws.
    return invokeSync<int>([&](auto done) { client.getLocalizationQuality(done); }, timeoutMs);
}

TEST(BlockingCall, scripted_completions_give_the_value_or_the_exception_of_their_error)
{
    struct Case {
        ScriptedClient::Script script;
        int timeoutMs;
        const char* outcome;
    };
    // Each row pairs a way of completing with what the blocked caller must see. An inline
    // completion runs before the wait begins, a double one must still give one result, and one
    // that never comes leaves only the time-out. The error value picks the exception, such as 4
    // for UnauthorizedRequestException and 404 for HttpNotFoundException.
    const Case cases[] = {
        {ScriptedClient::reply(5, Delivery::Inline), 5000, "value:5"},
        // Already complete when the wait starts: a zero time-out still returns it.
        {ScriptedClient::reply(6, Delivery::Inline), 0, "value:6"},
        {ScriptedClient::reply(7, Delivery::OtherThread), 5000, "value:7"},
        {ScriptedClient::reply(8, Delivery::Twice), 5000, "value:8"},
        {ScriptedClient::fail(4, Delivery::OtherThread), 5000, "UnauthorizedRequestException"},
        {ScriptedClient::fail(9, Delivery::Twice), 5000, "ParseInvalidException"},
        {ScriptedClient::fail(404, Delivery::Inline), 5000, "HttpNotFoundException"},
        {ScriptedClient::fail(504, Delivery::OtherThread), 5000, "HttpGatewayTimeoutException"},
        {ScriptedClient::reply(9, Delivery::Never), 0, "ConnectionTimeOutException"},
    };
    for (const Case& c : cases) {
        ScriptedClient client;
        client.on("getlocalizationquality", c.script);
        // The limit of 2 seconds lies well below the 5000 ms time-outs, so a completion that
        // failed to wake the caller would show up.
        const auto start = Clock::now();
        EXPECT_EQ(syncOutcomeOf([&] { return blockingQuality(client, c.timeoutMs); }), c.outcome) << c.outcome;
        // Nothing here waits out its time-out.
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(2)) << c.outcome;
        // Lets deliveries on other threads finish before the client is destroyed at the end of the
        // pass.
        EXPECT_TRUE(client.waitIdle());
    }
}

TEST(BlockingCall, completion_after_the_time_out_reaches_a_synchronizer_nobody_waits_for)
{
    ScriptedClient client;
    // The completion is held back, not discarded, so the test decides when it arrives.
    client.on("getlocalizationquality", ScriptedClient::reply(3, Delivery::Never));
    EXPECT_THROW(blockingQuality(client, 20), ConnectionTimeOutException);
    // The blocking call has already thrown and its stack frame is gone, so the state the callback
    // writes to must outlive the call.
    client.deliverHeld();
    ASSERT_TRUE(client.waitIdle());
    // The new script gives 4; a 3 would mean the late completion leaked into the second call.
    client.on("getlocalizationquality", ScriptedClient::reply(4, Delivery::OtherThread));
    EXPECT_EQ(blockingQuality(client, 5000), 4);
}

TEST(BlockingCall, dropped_callback_waits_the_full_time_out)
{
    const auto start = Clock::now();
    // Clearing the callback drops it uncalled. That does not wake the waiter, so the call throws
    // only once the 60 ms have passed.
    EXPECT_THROW(invokeSync<int>([](KaironCallback<int> done) { done.clear(); }, 60), ConnectionTimeOutException);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(60));
}

// A request bound to the client and its arguments, as the features build them.
TEST(BlockingCall, bound_client_operation_runs_as_a_blocking_call_holding_the_client)
{
    auto client = boost::make_shared<ScriptedClient>();
    client->on("setpose", ScriptedClient::reply(true, Delivery::OtherThread));
    boost::weak_ptr<ScriptedClient> weak = client;
    // The bind stores its own shared_ptr to the client and leaves just the callback open as _1,
    // which is the shape invokeSync takes.
    const boost::function<void(KaironCallback<bool>)> request =
        boost::bind(&KaironAsyncClient::setPose, boost::shared_ptr<KaironAsyncClient>(client), Pose(),
                    boost::placeholders::_1);
    // From here on the copy inside request keeps the client alive; a bind to a raw pointer would
    // run the call below on a destroyed object.
    client.reset();
    EXPECT_TRUE(invokeSync<bool>(request, 5000));
    EXPECT_FALSE(weak.expired());
}

TEST(BlockingCallOverTcp, robot_replies_give_the_value_or_the_exception_of_their_error_word)
{
    struct Case {
        const char* reply;
        const char* outcome;
    };
    // A plain number is the value, an object with codestr is an error chosen by that word, and a
    // string where an int is expected fails to parse.
    const Case cases[] = {
        {"66", "value:66"},
        {R"({"code":0,"codestr":"unauthorized"})", "UnauthorizedRequestException"},
        {R"({"code":0,"codestr":"invalid_arguments"})", "InvalidArgumentsException"},
        {R"({"code":0,"codestr":"operation_fail"})", "OperationFailException"},
        {R"("sixty")", "ParseInvalidException"},
    };
    FakeRobot robot;
    auto client = pilotdeck::test::connectedClient(robot);
    // One connection serves all rows, so an error reply must also leave the client usable for the
    // next call.
    for (const Case& c : cases) {
        robot.on("getlocalizationquality", FakeRobot::replyAfter(std::chrono::milliseconds(5), parseJson(c.reply)));
        EXPECT_EQ(syncOutcomeOf([&] { return blockingQuality(*client, 5000); }), c.outcome) << c.reply;
    }
}

TEST(BlockingCallOverTcp, late_reply_is_dropped_and_the_next_call_gets_its_own)
{
    FakeRobot robot;
    // 150 ms outlasts both short time-outs below, so these replies arrive after their calls gave
    // up.
    robot.on("getlocalizationquality", FakeRobot::replyAfter(std::chrono::milliseconds(150), Json::Value(1)));
    auto client = pilotdeck::test::connectedClient(robot);
    EXPECT_THROW(blockingQuality(*client, 0), ConnectionTimeOutException);
    EXPECT_THROW(blockingQuality(*client, 20), ConnectionTimeOutException);
    // The late replies carry 1 and may still arrive during this call; only its own reply carries
    // 2, so the result shows which one it took.
    robot.on("getlocalizationquality", FakeRobot::reply(Json::Value(2)));
    EXPECT_EQ(blockingQuality(*client, 5000), 2);
}

namespace rest = detail::test;

// A command row made for this test. Its path count is requested as /api/core/count.
inline constexpr KaironCommand<int()> getCount{nullptr, {}, {"GET", "count"}};

int blockingCount(rest::ProbeClient& client, int timeoutMs)
{
    return invokeSync<int>([&](auto done) { client.sendRow(getCount, std::move(done)); }, timeoutMs);
}

TEST(BlockingCallOverRest, reply_statuses_give_the_value_or_their_exception)
{
    struct Case {
        int status;
        const char* body;
        const char* outcome;
    };
    // The error statuses come with an empty body, so the exception depends on the status alone. A
    // 200 whose body is not an int still fails, as a parse error.
    const Case cases[] = {
        {200, "12", "value:12"},
        {400, "", "HttpBadRequestException"},
        {401, "", "HttpUnauthorizedException"},
        {404, "", "HttpNotFoundException"},
        {500, "", "HttpInternalServerErrorException"},
        {200, "\"twelve\"", "ParseInvalidException"},
    };
    FakeRestRobot robot;
    auto client = rest::connectedProbeClient(robot);
    for (const Case& c : cases) {
        robot.on("GET", "/api/core/count", FakeRestRobot::reply(c.status, c.body));
        EXPECT_EQ(syncOutcomeOf([&] { return blockingCount(*client, 5000); }), c.outcome) << c.status << c.body;
    }
}

TEST(BlockingCallOverRest, late_reply_is_dropped_and_the_next_call_gets_its_own)
{
    FakeRestRobot robot;
    robot.on("GET", "/api/core/count", FakeRestRobot::replyAfter(std::chrono::milliseconds(150), 200, "1"));
    auto client = rest::connectedProbeClient(robot);
    EXPECT_THROW(blockingCount(*client, 0), ConnectionTimeOutException);
    EXPECT_THROW(blockingCount(*client, 20), ConnectionTimeOutException);
    // The third call must return 2, its own reply, and not a 1 that is still under way.
    robot.on("GET", "/api/core/count", FakeRestRobot::reply(200, "2"));
    EXPECT_EQ(blockingCount(*client, 5000), 2);
}

} // namespace
} // namespace vemo::robot_platforms::detail
