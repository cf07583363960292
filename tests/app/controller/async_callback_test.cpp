/*
 * Checks how a completion object turns the outcome of one robot request into a future that holds a
 * value, an SDK exception or a broken promise. Most tests take the future first and then run the
 * callable from callback(), either directly, through the scripted client or through a TCP client
 * object. A handler, where one is given, sees a value on its way to the future and is skipped when
 * the robot reports an error. Whatever arrives first is final; later completions change nothing.
 */
#include "controller/async_callback.h"

#include "robot_platforms/detail/kairon_move_action_impl.h"
#include "robot_platforms/detail/kairon_tcp_client.h"
#include "robot_platforms/kairon/kairon_error_category.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/scripted_client.h"

#include <boost/asio/error.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using boost::system::error_code;
using pilotdeck::test::ScriptedClient;
using robot_platforms::detail::KaironAsyncClient;
using robot_platforms::detail::KaironMoveActionImpl;
using robot_platforms::detail::KaironTcpClient;
using robot_platforms::detail::objects::MoveActionInfo;

// The future of a completion that already ran; the test fails rather than waits.
template <typename R>
boost::shared_future<R> readyFuture(boost::shared_future<R> future)
{
    // EXPECT is needed here because a gtest ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_EQ(future.wait_for(boost::chrono::seconds(5)), boost::future_status::ready);
    return future;
}

// The name of the SDK exception a failed future rethrows; "" when it holds a value.
template <typename R>
std::string exceptionNameOf(const boost::shared_future<R>& future)
{
    // Only exceptions derived from ExceptionBase become a name; another type leaves this function
    // and fails the calling test.
    try {
        readyFuture(future).get();
        return "";
    } catch (const system::detail::ExceptionBase& e) {
        return e.name();
    }
}

// The localisation quality as the controller asks for it, through the scripted
// robot: the handler's calls are counted.
struct QualityRequest {
    // The handler captures this, so a request must stay at its address and outlive the delivery of
    // its answer. The members are initialised before the constructor body runs, so an answer that
    // arrives during the send already finds handled at zero.
    explicit QualityRequest(ScriptedClient& client)
    {
        const auto callback = AsyncCallback<int, int>::create(nullptr, [this](const int&) { ++handled; });
        future = callback->future();
        client.getLocalizationQuality(callback->callback());
    }
    boost::shared_future<int> future;
    std::atomic<int> handled{0};
};

TEST(AsyncCallback, each_robot_error_fails_the_future_with_exactly_its_exception_and_skips_the_handler)
{
    struct Case {
        int kaironValue;
        const char* exception;
    };
    const Case cases[] = {
        {1, "ConnectionTimeOutException"},
        {2, "AlreadyConnectedException"},
        {3, "ConnectionLostException"},
        {4, "UnauthorizedRequestException"},
        {5, "RequestTimeOutException"},
        {6, "PathFindFailException"},
        {7, "UnsupportedCommandException"},
        {8, "ConnectionFailException"},
        {9, "ParseInvalidException"},
        {10, "InvalidArgumentsException"},
        {11, "OutOfResourceException"},
        {12, "OperationFailException"},
        {400, "HttpBadRequestException"},
        {401, "HttpUnauthorizedException"},
        {403, "HttpForbiddenException"},
        {404, "HttpNotFoundException"},
        {500, "HttpInternalServerErrorException"},
        {504, "HttpGatewayTimeoutException"},
        {77, "ConnectionFailException"},  // a value the robot does not define
    };
    ScriptedClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kaironValue);
        // The failure arrives on another thread, so the first read below really waits. For
        // example, the value 7 travels through the client's error code and has to come out as
        // UnsupportedCommandException.
        client.on("getlocalizationquality", ScriptedClient::fail(c.kaironValue, ScriptedClient::Delivery::OtherThread));
        QualityRequest request(client);
        EXPECT_EQ(exceptionNameOf(request.future), c.exception);
        // A shared future rethrows its copy on every read.
        EXPECT_EQ(exceptionNameOf(request.future), c.exception);
        EXPECT_EQ(request.handled, 0);
    }
}

TEST(AsyncCallback, transport_errors_fail_the_future_with_their_connection_exception)
{
    namespace errc = boost::system::errc;
    struct Case {
        const char* label;
        error_code error;
        const char* exception;
    };
    // These codes belong to Boost's own categories and not to the robot's, so their numbers have
    // no relation to the values 1 to 12 in the table of the previous test.
    const Case cases[] = {
        {"reset by the peer", errc::make_error_code(errc::connection_reset), "ConnectionLostException"},
        {"socket time-out", errc::make_error_code(errc::timed_out), "ConnectionTimeOutException"},
        {"closed under a request", boost::asio::error::operation_aborted, "ConnectionFailException"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto callback = AsyncCallback<int, int>::create(nullptr);
        const auto future = callback->future();
        // The 0 only fills the value parameter; with an error set, the future rethrows and never
        // yields it.
        callback->callback()(c.error, 0);
        EXPECT_EQ(exceptionNameOf(future), c.exception);
    }
}

TEST(AsyncCallback, answer_delivered_twice_keeps_the_first_and_runs_the_handler_once)
{
    ScriptedClient client;
    client.on("getlocalizationquality", ScriptedClient::reply(Json::Value(87), ScriptedClient::Delivery::Twice));
    QualityRequest request(client);
    EXPECT_EQ(readyFuture(request.future).get(), 87);
    // The future is ready after the first delivery, while the second may still be on its way.
    // Without this wait the count could be read as 1 before the duplicate had a chance to raise
    // it.
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(request.handled, 1);
}

TEST(AsyncCallback, reply_runs_the_handler_and_then_delivers_a_copy_of_the_value)
{
    std::vector<std::string> handled;
    const auto callback =
        AsyncCallback<std::string, std::string>::create(nullptr, [&](const std::string& v) { handled.push_back(v); });
    const auto future = callback->future();
    callback->callback()(error_code(), "3.1.0");
    // The future still yields the full text after the handler has seen it, and the single entry
    // checked next shows that the handler ran once.
    EXPECT_EQ(readyFuture(future).get(), "3.1.0");
    EXPECT_EQ(handled, std::vector<std::string>{"3.1.0"});
}

TEST(AsyncCallback, records_carry_the_flag_or_nothing_with_error_code_zero)
{
    // The first template argument is what the future yields, the second what the robot answers.
    // Here they differ, so the completion has to wrap the plain flag in a record.
    const auto flag = AsyncCallback<pilot_deck::RobotAsyncRequestPromiseResult<bool>, bool>::create(nullptr);
    const auto flagFuture = flag->future();
    flag->callback()(error_code(), false);
    // A false flag together with errorCode 0 is a successful answer; the two must not be mixed up.
    EXPECT_FALSE(readyFuture(flagFuture).get().result);
    EXPECT_EQ(flagFuture.get().errorCode, 0);

    const auto command = AsyncCallback<pilot_deck::RobotAsyncRequestPromiseResult<void>, void>::create(nullptr);
    const auto commandFuture = command->future();
    // With void as the reply type the callable takes the error code alone, and the record has no
    // value to carry.
    command->callback()(error_code());
    EXPECT_EQ(readyFuture(commandFuture).get().errorCode, 0);
}

TEST(AsyncCallback, move_reply_gives_an_action_bound_to_the_same_client)
{
    // The pointer has the client's base type, which allows the direct comparison with
    // action->client() at the end.
    const boost::shared_ptr<KaironAsyncClient> client = KaironTcpClient::create();
    const auto callback =
        AsyncCallback<pilot_deck::RobotAsyncRequestPromiseResult<actions::MoveAction>, MoveActionInfo>::create(client);
    const auto future = callback->future();
    MoveActionInfo info;
    info.id = 41;
    info.action_name = "MoveAction";
    info.action_type = 1;
    callback->callback()(error_code(), info);
    const auto result = readyFuture(future).get();
    EXPECT_EQ(result.errorCode, 0);
    ASSERT_FALSE(result.result.isEmpty());
    EXPECT_EQ(result.result.getActionId(), 41u);
    // The public action type hides its implementation, so the cast is the way to the client it
    // holds. A different implementation gives null, which the ASSERT stops before the pointer is
    // used.
    const auto* action = dynamic_cast<const KaironMoveActionImpl*>(result.result.getImpl().get());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->client(), client);
}

TEST(AsyncCallback, a_throwing_handler_fails_the_future_instead_of_escaping_into_the_client)
{
    // The thrower runs inside the handler, and check then inspects what became of the exception in
    // the future.
    struct Case {
        const char* label;
        std::function<void()> thrower;
        std::function<void(const boost::shared_future<int>&)> check;
    };
    // A std::out_of_range is a std::logic_error, yet a std::runtime_error is expected back: a
    // standard exception loses its class and keeps its what() text. For a thrown int, the test
    // asks only that the future throws something.
    const Case cases[] = {
        {"SDK exception keeps its class", [] { throw OperationFailException("handler failed"); },
         [](const auto& f) { EXPECT_EQ(exceptionNameOf(f), "OperationFailException"); }},
        {"standard exception keeps its text", [] { throw std::out_of_range("index 9"); },
         [](const auto& f) { EXPECT_THROW({
             try {
                 f.get();
             } catch (const std::runtime_error& e) {
                 EXPECT_STREQ(e.what(), "index 9");
                 // Thrown again so that the surrounding EXPECT_THROW can check the class after the
                 // text has been compared.
                 throw;
             }
         }, std::runtime_error); }},
        {"anything else", [] { throw 7; }, [](const auto& f) { EXPECT_ANY_THROW(f.get()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto callback = AsyncCallback<int, int>::create(nullptr, [&](const int&) { c.thrower(); });
        const auto future = callback->future();
        // The handler throws inside this call. Reaching the next line shows that the exception was
        // caught and did not pass through to the caller.
        callback->callback()(error_code(), 1);
        c.check(readyFuture(future));
    }
}

TEST(AsyncCallback, a_second_completion_leaves_the_first_outcome)
{
    const auto callback = AsyncCallback<int, int>::create(nullptr);
    const auto future = callback->future();
    // A Boost promise throws when it is set a second time, so the completion must keep the extra
    // calls from reaching it or contain that exception. The value 6 and the error 12 are both
    // dropped and 5 stays.
    callback->complete(error_code(), 5);
    callback->complete(error_code(), 6);
    callback->complete(error_code(12, kairon::kairon_category()), 0);
    EXPECT_EQ(readyFuture(future).get(), 5);
}

TEST(AsyncCallback, callback_released_without_a_call_gives_a_broken_promise)
{
    auto callback = AsyncCallback<int, int>::create(nullptr);
    const auto future = callback->future();
    {
        auto held = callback->callback();
        // From here only the callable in held keeps the completion alive, so the future is still
        // open. Leaving the block destroys held and the unfulfilled promise with it.
        callback.reset();
        EXPECT_FALSE(future.is_ready());
    }
    EXPECT_THROW(readyFuture(future).get(), boost::broken_promise);
}

// Calls one getter, chosen by member pointer, and returns its future. T serves both as the robot's
// reply type and as the type the future yields.
template <typename T>
boost::shared_future<T> ask(const boost::shared_ptr<KaironTcpClient>& client,
                            void (KaironTcpClient::*operation)(robot_platforms::detail::KaironCallback<T>))
{
    const auto callback = AsyncCallback<T, T>::create(client);
    const auto future = callback->future();
    (client.get()->*operation)(callback->callback());
    return future;
}

TEST(AsyncCallback, getters_the_tcp_client_lacks_fail_at_once_as_unsupported)
{
    const auto client = KaironTcpClient::create();
    for (const auto& future : {ask<int>(client, &KaironTcpClient::getBatteryPercentage),
                               ask<int>(client, &KaironTcpClient::getBoardTemperature)}) {
        // Asked before exceptionNameOf can wait, so the failure must already be set when the
        // getter call returns.
        ASSERT_TRUE(future.is_ready());
        EXPECT_EQ(exceptionNameOf(future), "UnsupportedCommandException");
    }
    // The elements of a braced list share one type, so the bool getters need a loop apart from the
    // int ones.
    for (const auto& future : {ask<bool>(client, &KaironTcpClient::getBatteryIsCharging),
                               ask<bool>(client, &KaironTcpClient::getDcIsConnected)}) {
        ASSERT_TRUE(future.is_ready());
        EXPECT_EQ(exceptionNameOf(future), "UnsupportedCommandException");
    }
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
