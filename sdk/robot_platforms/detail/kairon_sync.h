// The blocking form of the robot clients' operations: the synchronizer with
// the robot error policy, so a failed call throws its SDK exception. Called on
// any thread but a client's IO thread (refused there).
#pragma once

#include "robot_platforms/detail/kairon_error_handler.h"
#include "system/util/async_synchronizer.h"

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

} // namespace vemo::robot_platforms::detail
