#include "robot_platforms/detail/kairon_move_action_impl.h"

#include "robot_platforms/detail/kairon_async_client.h"
#include "robot_platforms/detail/kairon_sync.h"

#include <boost/bind/bind.hpp>

namespace vemo::robot_platforms::detail {

using boost::placeholders::_1;

core::ActionStatus KaironMoveActionImpl::getStatus()
{
    return invokeSync<core::ActionStatus>(system::util::defaultSyncTimeoutMs,
                                          boost::bind(&KaironAsyncClient::getActionStatus, client_, id_, _1));
}

} // namespace vemo::robot_platforms::detail
