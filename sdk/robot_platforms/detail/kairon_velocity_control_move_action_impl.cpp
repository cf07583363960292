/*
 * Sends one velocity request for this action's id through the asynchronous client and waits for
 * its answer; the open _1 is the place of the completion that invokeSync passes in.
 */
#include "robot_platforms/detail/kairon_velocity_control_move_action_impl.h"

#include "robot_platforms/detail/kairon_async_client.h"
#include "robot_platforms/detail/kairon_sync.h"

#include <boost/bind/bind.hpp>

namespace vemo::robot_platforms::detail {

using boost::placeholders::_1;

void KaironVelocityControlMoveActionImpl::setVelocity(float vx, float vy, float omega)
{
    invokeSync<void>(timing().setVelocityTimeout, boost::bind(&KaironAsyncClient::setVelocity, client(),
                                                              getActionId(), vx, vy, omega, _1));
}

} // namespace vemo::robot_platforms::detail
