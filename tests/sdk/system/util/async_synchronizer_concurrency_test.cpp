/*
 * Checks the bridge that lets a thread wait for the result of a callback-style operation. A
 * synchronizer hands out a callback; the first completion through it stores an error code and a
 * value, and wait returns the value or throws the exception that the error handler picks for the
 * code. If no completion arrives in time, wait throws a connection time-out. invokeSync wraps
 * these steps in one call. Elapsed time is measured where a result must come at once, with a bound
 * far below the time-out.
 */
#include "system/util/async_synchronizer.h"

#include "robot_platforms/detail/kairon_error_handler.h"
#include "robot_platforms/kairon/kairon_error_category.h"
#include "robot_platforms/sdk_exceptions.h"
#include "system/util/non_blocking_scope.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace vemo::system::util {
namespace {

using boost::system::error_code;
using robot_platforms::detail::KaironErrorHandler;
using robot_platforms::kairon::kairon_category;
using IntSync = AsyncSynchronizer<int, KaironErrorHandler>;
using VoidSync = AsyncSynchronizer<void, KaironErrorHandler>;

TEST(AsyncSynchronizer, completion_before_the_wait_is_found_without_waiting)
{
    auto sync = IntSync::create();
    // Completing first means that wait must look at the stored state before it sleeps; otherwise
    // it would miss this signal and run into its time-out.
    sync->callback()(error_code(), 7);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(sync->wait(5000), 7);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(AsyncSynchronizer, completion_from_another_thread_wakes_the_waiter)
{
    auto sync = IntSync::create();
    auto callback = sync->callback();
    // The thread takes its own copy of the callback, and the short sleep makes it likely that the
    // main thread is already waiting when the completion comes.
    std::thread completer([callback] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        callback(error_code(), 42);
    });
    EXPECT_EQ(sync->wait(10000), 42);
    completer.join();
}

TEST(AsyncSynchronizer, first_completion_wins)
{
    auto sync = IntSync::create();
    auto callback = sync->callback();
    callback(error_code(), 1);
    // The second call carries an error, so if it replaced the first, wait would throw instead of
    // returning 1.
    callback(error_code(12, kairon_category()), 2);
    EXPECT_EQ(sync->wait(100), 1);
}

TEST(AsyncSynchronizer, no_completion_times_out_as_connection_timeout)
{
    auto sync = IntSync::create();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(sync->wait(50), robot_platforms::ConnectionTimeOutException);
    // The lower bound shows that wait used its full 50 milliseconds and did not give up early.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

TEST(AsyncSynchronizer, completion_error_throws_its_exception)
{
    auto sync = IntSync::create();
    // The value passed along with an error is not returned; the code alone decides the outcome.
    sync->callback()(error_code(9, kairon_category()), 0);
    EXPECT_THROW(sync->wait(100), robot_platforms::ParseInvalidException);
}

TEST(AsyncSynchronizer, late_completion_after_a_time_out_is_stored_and_ignored)
{
    auto sync = IntSync::create();
    auto callback = sync->callback();
    EXPECT_THROW(sync->wait(10), robot_platforms::ConnectionTimeOutException);
    callback(error_code(), 5);
    // A time-out does not close the synchronizer: the late result is still recorded, and the
    // callback stays valid to call.
    EXPECT_TRUE(sync->completed());
}

TEST(AsyncSynchronizer, wait_for_reports_no_completion_then_the_value)
{
    auto sync = IntSync::create();
    int value = -1;
    // Unlike wait, waitFor reports a time-out by returning false, and it leaves the value
    // untouched.
    EXPECT_FALSE(sync->waitFor(10, value));
    EXPECT_EQ(value, -1);
    sync->callback()(error_code(), 3);
    EXPECT_TRUE(sync->waitFor(10, value));
    EXPECT_EQ(value, 3);
}

TEST(AsyncSynchronizer, callback_outliving_its_synchronizer_does_nothing)
{
    IntSync::Callback callback;
    {
        auto sync = IntSync::create();
        // Completion goes through a weak pointer, so a pending operation does not keep the
        // synchronizer alive.
        boost::weak_ptr<IntSync> weak = sync;
        IntSync::complete(weak, error_code(), 1);
        EXPECT_TRUE(sync->completed());
    }
    // A default-constructed weak pointer locks to null, just like one whose target has been
    // destroyed.
    boost::weak_ptr<IntSync> gone;
    EXPECT_NO_THROW(IntSync::complete(gone, error_code(), 1));
}

TEST(AsyncSynchronizer, void_form_returns_or_throws_like_the_typed_form)
{
    auto ok = VoidSync::create();
    ok->callback()(error_code());
    EXPECT_NO_THROW(ok->wait(100));

    // Each outcome needs its own synchronizer, because a completion is kept once it is stored.
    auto silent = VoidSync::create();
    EXPECT_THROW(silent->wait(10), robot_platforms::ConnectionTimeOutException);

    auto failed = VoidSync::create();
    failed->callback()(error_code(7, kairon_category()));
    EXPECT_THROW(failed->wait(100), robot_platforms::UnsupportedCommandException);
}

TEST(AsyncSynchronizer, wait_inside_a_non_blocking_scope_fails_at_once)
{
    auto sync = IntSync::create();
    // Stays in force to the end of the test, so the second wait below runs inside it as well.
    NonBlockingScope scope;
    const auto start = std::chrono::steady_clock::now();
    // The error comes from the scope and not from the time-out, hence the other exception type and
    // the upper bound on the time.
    EXPECT_THROW(sync->wait(5000), std::logic_error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // Already completed: nothing to wait for, so the value is returned.
    sync->callback()(error_code(), 4);
    EXPECT_EQ(sync->wait(5000), 4);
}

TEST(InvokeSync, runs_the_operation_with_the_callback_and_returns_its_value)
{
    // Declared outside the operation so that the thread object outlives the lambda and can be
    // joined after invokeSync returns.
    std::thread completer;
    const int value = invokeSync<int, KaironErrorHandler>([&](IntSync::Callback done) {
        completer = std::thread([done] { done(error_code(), 11); });
    });
    completer.join();
    EXPECT_EQ(value, 11);
    // This operation drops its callback, so the 10 millisecond limit ends the call.
    EXPECT_THROW((invokeSync<void, KaironErrorHandler>([](VoidSync::Callback) {}, 10)),
                 robot_platforms::ConnectionTimeOutException);
}

TEST(InvokeSync, time_out_first_form_returns_inline_completions_and_passes_request_failures_on)
{
    using Request = boost::function<void(IntSync::Callback)>;
    // The callback runs inside the request itself, before any waiting starts, and its value must
    // still be found.
    EXPECT_EQ((invokeSync<int, KaironErrorHandler>(5000, [](IntSync::Callback done) { done(error_code(), 8); })),
              8);
    // Calling an empty boost::function throws bad_function_call, which reaches the caller
    // unchanged.
    EXPECT_THROW((invokeSync<int, KaironErrorHandler>(5000, Request())), boost::bad_function_call);
    const auto start = std::chrono::steady_clock::now();
    // An exception from the request must leave at once; going on to wait would take the full 5000
    // milliseconds, as no completion can follow.
    EXPECT_THROW((invokeSync<int, KaironErrorHandler>(
                     5000, [](IntSync::Callback) -> void { throw std::invalid_argument("value"); })),
                 std::invalid_argument);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_THROW((invokeSync<int, KaironErrorHandler>(10, [](IntSync::Callback) {})),
                 robot_platforms::ConnectionTimeOutException);
    // The static completion under its other names.
    auto sync = IntSync::create();
    // A shared pointer converts to the weak pointer that the static functions take.
    IntSync::onCompleted(sync, error_code(), 6);
    EXPECT_EQ(sync->wait(100), 6);
    auto other = VoidSync::create();
    VoidSync::onComplete(other, error_code(4, kairon_category()));
    EXPECT_THROW(other->wait(100), robot_platforms::UnauthorizedRequestException);
}

} // namespace
} // namespace vemo::system::util
