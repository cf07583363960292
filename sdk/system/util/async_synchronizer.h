// Turns one asynchronous robot operation into a blocking call: it supplies the
// operation's completion callback, lets the caller's thread wait for it with a
// time-out and then returns the value or throws through the error policy.
// The callback runs on any thread (usually a client's IO thread); the wait runs
// on the caller's thread and is refused on a robot client's IO thread.
// The error policy comes from the robot side (robot_platforms/detail/kairon_sync.h).
#pragma once

#include "system/util/detail/synchronizer_core.h"

#include <boost/bind/bind.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <utility>

namespace vemo::system::util {

// Time-out of a blocking call when the caller names none.
inline constexpr int defaultSyncTimeoutMs = 30000;

// ErrorHandler::throwOnError(error_code) returns for value 0 and throws otherwise;
// ErrorHandler::timeOutError() is the code of a wait that ran out of time.
// Waits loop to the deadline, so a spurious wake-up never reads as a time-out.
template <typename T, typename ErrorHandler>
class AsyncSynchronizer : public boost::enable_shared_from_this<AsyncSynchronizer<T, ErrorHandler>>,
                          private detail::SynchronizerCore {
public:
    using Pointer = boost::shared_ptr<AsyncSynchronizer>;
    using Callback = boost::function<void(const boost::system::error_code&, const T&)>;

    static Pointer create() { return boost::make_shared<AsyncSynchronizer>(); }

    // The completion to hand to the operation; it keeps this synchronizer alive
    // until it has run (or the request holding it is gone).
    Callback callback()
    {
        return boost::bind(&AsyncSynchronizer::complete, this->shared_from_this(), boost::placeholders::_1,
                           boost::placeholders::_2);
    }
    Callback getCallback() { return callback(); }

    // The first completion wins; later ones are ignored.
    static void complete(const boost::weak_ptr<AsyncSynchronizer>& weak, const boost::system::error_code& error,
                         const T& value)
    {
        if (Pointer self = weak.lock())
            self->completeWith(error, [&] { self->value_ = value; });
    }
    static void onCompleted(const boost::weak_ptr<AsyncSynchronizer>& weak, const boost::system::error_code& error,
                            const T& value)
    {
        complete(weak, error, value);
    }
    static void onComplete(const boost::weak_ptr<AsyncSynchronizer>& weak, const boost::system::error_code& error,
                           const T& value)
    {
        complete(weak, error, value);
    }

    // The value, or the exception of the completion's error, or the time-out's.
    T wait(int timeoutMs = defaultSyncTimeoutMs)
    {
        T value{};
        if (!waitFor(timeoutMs, value))
            ErrorHandler::throwOnError(ErrorHandler::timeOutError());
        return value;
    }

    // True with the value once completed (an error throws); false when the time
    // passed without a completion.
    bool waitFor(int timeoutMs, T& value)
    {
        boost::system::error_code error;
        if (!waitAndTake(timeoutMs, [&](const boost::system::error_code& stored) {
                error = stored;
                value = value_;
            }))
            return false;
        ErrorHandler::throwOnError(error);
        return true;
    }
    bool tryWait(T& value, int timeoutMs) { return waitFor(timeoutMs, value); }

    using detail::SynchronizerCore::completed;

private:
    T value_{};
};

// The form for operations without a result.
template <typename ErrorHandler>
class AsyncSynchronizer<void, ErrorHandler>
    : public boost::enable_shared_from_this<AsyncSynchronizer<void, ErrorHandler>>,
      private detail::SynchronizerCore {
public:
    using Pointer = boost::shared_ptr<AsyncSynchronizer>;
    using Callback = boost::function<void(const boost::system::error_code&)>;

    static Pointer create() { return boost::make_shared<AsyncSynchronizer>(); }

    Callback callback()
    {
        return boost::bind(&AsyncSynchronizer::complete, this->shared_from_this(), boost::placeholders::_1);
    }
    Callback getCallback() { return callback(); }

    static void complete(const boost::weak_ptr<AsyncSynchronizer>& weak, const boost::system::error_code& error)
    {
        if (Pointer self = weak.lock())
            self->completeWith(error, [] {});
    }
    static void onCompleted(const boost::weak_ptr<AsyncSynchronizer>& weak, const boost::system::error_code& error)
    {
        complete(weak, error);
    }
    static void onComplete(const boost::weak_ptr<AsyncSynchronizer>& weak, const boost::system::error_code& error)
    {
        complete(weak, error);
    }

    void wait(int timeoutMs = defaultSyncTimeoutMs)
    {
        if (!waitFor(timeoutMs))
            ErrorHandler::throwOnError(ErrorHandler::timeOutError());
    }

    bool waitFor(int timeoutMs)
    {
        boost::system::error_code error;
        if (!waitAndTake(timeoutMs, [&](const boost::system::error_code& stored) { error = stored; }))
            return false;
        ErrorHandler::throwOnError(error);
        return true;
    }
    bool tryWait(int timeoutMs) { return waitFor(timeoutMs); }

    using detail::SynchronizerCore::completed;
};

// Runs `operation(callback)` (which only submits) and waits for its completion:
// returns the value or throws. T is the result type, void for none. The
// operation runs on the calling thread without any lock, so it may complete at
// once; what it binds (the client, the arguments) lives until the call returns.
//   invokeSync<Pose, KaironErrorHandler>([&](auto done) { client->getPose(done); });
template <typename T, typename ErrorHandler, typename Operation>
T invokeSync(Operation&& operation, int timeoutMs = defaultSyncTimeoutMs)
{
    auto synchronizer = AsyncSynchronizer<T, ErrorHandler>::create();
    std::forward<Operation>(operation)(synchronizer->callback());
    return synchronizer->wait(timeoutMs);
}

// The time-out-first form the feature adapters use: `request` starts exactly one
// operation with the callback it is given; an empty one throws
// boost::bad_function_call and an exception from it passes on without waiting.
//   invokeSync<Pose, KaironErrorHandler>(30000, boost::bind(&KaironAsyncClient::getPose, client, _1));
template <typename T, typename ErrorHandler>
T invokeSync(int timeoutMs, boost::function<void(typename AsyncSynchronizer<T, ErrorHandler>::Callback)> request)
{
    return invokeSync<T, ErrorHandler>(request, timeoutMs);
}

} // namespace vemo::system::util
