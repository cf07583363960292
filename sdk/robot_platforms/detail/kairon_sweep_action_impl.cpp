/*
 * Carries out a sweep's own operations as blocking requests through the client and timing held by
 * the wrapped move action. Pausing, resuming and the time and area queries name the sweep by
 * getActionId(), while the two map queries carry no id and select the robot's sweep map by kind.
 */
#include "robot_platforms/detail/kairon_sweep_action_impl.h"

#include "features/location_provider/map_kind.h"
#include "robot_platforms/detail/kairon_async_client.h"
#include "robot_platforms/detail/kairon_sync.h"

#include <boost/bind/bind.hpp>

namespace vemo::robot_platforms::detail {

using boost::placeholders::_1;
namespace lp = features::location_provider;

// Returns once the robot has answered; a refusal or a time-out comes out as an exception.
void KaironSweepActionImpl::pause()
{
    invokeSync<void>(timing().requestTimeout,
                     boost::bind(&KaironAsyncClient::pauseAction, client(), getActionId(), _1));
}

void KaironSweepActionImpl::resume()
{
    invokeSync<void>(timing().requestTimeout,
                     boost::bind(&KaironAsyncClient::resumeAction, client(), getActionId(), _1));
}

std::vector<lp::MapType> KaironSweepActionImpl::getAvailableMapTypes()
{
    // A fixed list, so this works without a connection.
    return {lp::MapType::Bitmap};
}

// Type and area go to the client unchecked, even a type that getAvailableMapTypes() does not list;
// only the kind is fixed here.
lp::Map KaironSweepActionImpl::getMap(lp::MapType type, core::RectangleF area)
{
    return invokeSync<lp::Map>(timing().requestTimeout, boost::bind(&KaironAsyncClient::getMapData, client(), type,
                                                                    area, lp::MapKind::Sweep, _1));
}

core::RectangleF KaironSweepActionImpl::getKnownArea(lp::MapType type)
{
    // The kind must match the one in getMap(), or the area would describe a different map.
    return invokeSync<core::RectangleF>(
        timing().requestTimeout, boost::bind(&KaironAsyncClient::getKnownArea, client(), type, lp::MapKind::Sweep, _1));
}

int32_t KaironSweepActionImpl::getSweepTimeById()
{
    return invokeSync<int>(timing().requestTimeout,
                           boost::bind(&KaironAsyncClient::getSweepTimeById, client(), getActionId(), _1));
}

float KaironSweepActionImpl::getSweepAreaById()
{
    return invokeSync<float>(timing().requestTimeout,
                             boost::bind(&KaironAsyncClient::getSweepAreaById, client(), getActionId(), _1));
}

} // namespace vemo::robot_platforms::detail
