// How every robot request of the controller goes out: a completion object over
// the current connection's client, the client call with its callback, and the
// completion's future to the caller. The controller's operations send through
// the one sender it owns, from any thread; completions and result handlers run
// on the robot client's IO thread.
#pragma once

#include "controller/async_callback.h"
#include "controller/completion_value.h"
#include "robot_platforms/detail/kairon_async_client.h"
#include "robot_platforms/sdk_exceptions.h"

#include <boost/shared_ptr.hpp>
#include <boost/thread/future.hpp>

#include <atomic>
#include <functional>
#include <utility>

namespace vemo::robot_platforms::kairon::ctrl {

class RobotRequestSender {
public:
    using Client = robot_platforms::detail::KaironAsyncClient;
    template <typename T>
    using ResultHandler = std::function<void(const T&)>;

    // running: the controller's flag; client: the current connection's client,
    // empty between connections. Both outlive the sender.
    RobotRequestSender(const std::atomic<bool>& running, std::function<boost::shared_ptr<Client>()> client)
        : running_(running), client_(std::move(client))
    {
    }

    // One robot request: send(client, completion) hands the completion to the
    // client. Not running: nothing is sent and the future is empty. Running
    // without a client (between connections): a ready future failing with
    // ConnectionLostException. The handler, if given, runs on the IO thread
    // before the future wakes.
    template <typename R, typename T, typename Send, typename... Handler>
    boost::shared_future<R> send(Send&& send, Handler&&... handler) const
    {
        if (!running_)
            return {};
        const auto client = client_();
        if (!client)
            return lostConnection<R>();
        const auto callback = AsyncCallback<R, T>::create(client, std::forward<Handler>(handler)...);
        boost::shared_future<R> future = callback->future();
        std::forward<Send>(send)(*client, callback->callback());
        return future;
    }

    // One client operation with its arguments; its completion's value type
    // comes from the operation's last parameter, R is what the caller gets.
    template <typename R, typename... Params, typename... Args>
    boost::shared_future<R> call(void (Client::*operation)(Params...), const Args&... args) const
    {
        using T = CompletionValueOf<Params...>;
        return send<R, T>([&](Client& client, robot_platforms::detail::KaironCallback<T> done) {
            (client.*operation)(args..., std::move(done));
        });
    }

    // The same for a status request, whose handler takes the value first.
    template <typename... Params, typename... Args>
    boost::shared_future<CompletionValueOf<Params...>> callWithHandler(
        void (Client::*operation)(Params...), const ResultHandler<CompletionValueOf<Params...>>& handler,
        const Args&... args) const
    {
        using T = CompletionValueOf<Params...>;
        return send<T, T>(
            [&](Client& client, robot_platforms::detail::KaironCallback<T> done) {
                (client.*operation)(args..., std::move(done));
            },
            handler);
    }

private:
    template <typename R>
    static boost::shared_future<R> lostConnection()
    {
        boost::promise<R> promise;
        promise.set_exception(boost::copy_exception(ConnectionLostException("connection lost")));
        return promise.get_future().share();
    }

    const std::atomic<bool>& running_;
    const std::function<boost::shared_ptr<Client>()> client_;
};

} // namespace vemo::robot_platforms::kairon::ctrl
