/*
 * Puts blocking calls over the client's asynchronous movement requests: each method binds one
 * request and lets invokeSync wait for its bool, up to the timeout fixed at construction.
 */
#include "robot_platforms/kairon_movement_controller.h"

#include "robot_platforms/detail/kairon_async_client.h"
#include "robot_platforms/detail/kairon_sync.h"

#include <boost/bind/bind.hpp>

namespace vemo::robot_platforms {

using boost::placeholders::_1;
using detail::KaironAsyncClient;

KaironMovementController::KaironMovementController(boost::shared_ptr<KaironAsyncClient> client,
                                                   std::chrono::milliseconds timeout)
    : client_(std::move(client)), timeout_(timeout)
{
}

bool KaironMovementController::setMovementEnable(bool enable)
{
    // The bound call holds its own shared reference to the client, and _1 takes the completion
    // callback that invokeSync supplies.
    return detail::invokeSync<bool>(timeout_,
                                    boost::bind(&KaironAsyncClient::setMovementEnable, client_, enable, _1));
}

bool KaironMovementController::getMovementEnable()
{
    return detail::invokeSync<bool>(timeout_, boost::bind(&KaironAsyncClient::getMovementEnable, client_, _1));
}

} // namespace vemo::robot_platforms
