// The blocking form of the robot clients' operations: the synchronizer with
// the robot error policy, so a failed call throws its SDK exception. Called on
// any thread but a client's IO thread (refused there).
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_error_handler.h"
#include "system/util/async_synchronizer.h"

#include <boost/function.hpp>

#include <chrono>
#include <utility>

namespace vemo::robot_platforms::detail {

template <typename T>
using KaironSynchronizer = system::util::AsyncSynchronizer<T, KaironErrorHandler>;

//   invokeSync<Pose>([&](auto done) { client->getPose(done); });
template <typename T, typename Operation>
T invokeSync(Operation&& operation, int timeoutMs = system::util::defaultSyncTimeoutMs)
{
    return system::util::invokeSync<T, KaironErrorHandler>(std::forward<Operation>(operation), timeoutMs);
}

// The time-out-first form of the feature implementations:
//   invokeSync<Pose>(30000, boost::bind(&KaironAsyncClient::getPose, client, _1));
template <typename T>
T invokeSync(int timeoutMs, boost::function<void(KaironCallback<T>)> request)
{
    return system::util::invokeSync<T, KaironErrorHandler>(timeoutMs, std::move(request));
}

template <typename T>
T invokeSync(std::chrono::milliseconds timeout, boost::function<void(KaironCallback<T>)> request)
{
    return invokeSync<T>(static_cast<int>(timeout.count()), std::move(request));
}

} // namespace vemo::robot_platforms::detail
