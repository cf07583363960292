// The completion object of one robot request: it turns the client's completion
// (error code and value) into the value or the exception of a promise, after
// handing the value to an optional result handler, and gives the caller the
// shared future. Made by the controller's operation on the caller's thread;
// complete runs on the robot client's IO thread.
#pragma once

#include "controller/async_error_capture.h"
#include "controller/promise_value.h"
#include "robot_platforms/detail/kairon_async_client.h"

#include <boost/shared_ptr.hpp>
#include <boost/thread/future.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

namespace vemo::robot_platforms::kairon::ctrl {

// The promise and the client it was asked through. Members end in reverse
// order: the derived handler, then the promise, then the client.
template <typename R>
class AsyncCallbackBase {
public:
    explicit AsyncCallbackBase(boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client)
        : client_(std::move(client))
    {
    }

    // Called once, by the operation that made the object, before or after the
    // completion arrives.
    boost::shared_future<R> future() { return promise_.get_future().share(); }

protected:
    // Nothing may escape into the client's thread.
    void fail(const boost::exception_ptr& error) noexcept
    {
        try {
            promise_.set_exception(error);
        } catch (...) {
        }
    }

    // The first completion stands; a client that calls again reaches neither
    // the handler nor the promise.
    template <typename Deliver>
    void settle(const boost::system::error_code& error, Deliver&& deliver) noexcept
    {
        if (completed_.exchange(true))
            return;
        try {
            if (error) {
                fail(exceptionOfError(error));
                return;
            }
            deliver();
        } catch (...) {
            fail(captureCurrentException());
        }
    }

    boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client_;
    boost::promise<R> promise_;
    std::atomic<bool> completed_{false};
};

template <typename R, typename T>
class AsyncCallback : public AsyncCallbackBase<R>, public std::enable_shared_from_this<AsyncCallback<R, T>> {
public:
    // IO thread, before the future wakes; an exception it throws becomes the future's.
    using Handler = std::function<void(const T&)>;

    AsyncCallback(boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client, Handler handler)
        : AsyncCallbackBase<R>(std::move(client)), handler_(std::move(handler))
    {
    }

    static std::shared_ptr<AsyncCallback> create(boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client,
                                                 Handler handler = {})
    {
        return std::make_shared<AsyncCallback>(std::move(client), std::move(handler));
    }

    // For the client: holds this object until the client has called or dropped it.
    robot_platforms::detail::KaironCallback<T> callback()
    {
        return [self = this->shared_from_this()](const boost::system::error_code& error, const T& value) {
            self->complete(error, value);
        };
    }

    void complete(const boost::system::error_code& error, const T& value) noexcept
    {
        this->settle(error, [&] {
            if (handler_)
                handler_(value);
            setValue(value);
        });
    }

    void setValue(const T& value) { this->promise_.set_value(PromiseValue<R, T>::make(this->client_, value)); }

private:
    Handler handler_;
};

template <typename R>
class AsyncCallback<R, void> : public AsyncCallbackBase<R>, public std::enable_shared_from_this<AsyncCallback<R, void>> {
public:
    explicit AsyncCallback(boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client)
        : AsyncCallbackBase<R>(std::move(client))
    {
    }

    static std::shared_ptr<AsyncCallback> create(boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client)
    {
        return std::make_shared<AsyncCallback>(std::move(client));
    }

    robot_platforms::detail::KaironCallback<void> callback()
    {
        return [self = this->shared_from_this()](const boost::system::error_code& error) { self->complete(error); };
    }

    void complete(const boost::system::error_code& error) noexcept
    {
        this->settle(error, [&] { setValue(); });
    }

    void setValue() { this->promise_.set_value(R{}); }
};

} // namespace vemo::robot_platforms::kairon::ctrl
