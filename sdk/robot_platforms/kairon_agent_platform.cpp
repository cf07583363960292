/*
 * Implements the platform operations that need more than a plain forward. The composite map
 * travels through a getter or a setter object built for the one call over the platform's client,
 * goHome looks for a missing motion planner first, and configNetwork tests the options before it
 * turns to the system resource. The handle is resolved to the REST platform through impl(), which
 * checks its kind each time.
 */
#include "robot_platforms/kairon_agent_platform.h"

#include "robot_platforms/detail/kairon_https_client.h"
#include "robot_platforms/detail/network_options.h"
#include "robot_platforms/detail/typed_impl.h"
#include "robot_platforms/objects/composite_map_getter.h"
#include "robot_platforms/objects/composite_map_setter.h"
#include "robot_platforms/sdk_exceptions.h"

namespace vemo::robot_platforms {

boost::shared_ptr<detail::KaironAgentPlatformImpl> KaironAgentPlatform::impl() const
{
    return detail::typedImpl<detail::KaironAgentPlatformImpl>(*this);
}

objects::CompositeMap KaironAgentPlatform::getCompositeMap() const
{
    objects::CompositeMapGetter getter(getClient(), &objects::CompositeMapGetter::defaultProgressCallback);
    // The default progress never cancels, so the getter always answers a map.
    return *getter.getCompositeMap();
}

bool KaironAgentPlatform::setCompositeMap(const objects::CompositeMap& map, const core::Pose& pose,
                                          const core::Metadata& filter) const
{
    return objects::CompositeMapSetter(getClient()).setCompositeMap(map, pose, filter);
}

actions::MoveAction KaironAgentPlatform::goHome(const features::motion_planner::GoHomeOptions& options) const
{
    // Kept in a local, so the planner that is tested is the very one that gets the call.
    const features::MotionPlanner planner = motion();
    if (planner.isNull())
        throw UnauthorizedRequestException("Unauthorized request");
    return planner.goHome(options);
}

bool KaironAgentPlatform::configNetwork(NetworkMode mode, const std::map<std::string, std::string>& options) const
{
    if (!detail::networkOptionsUsable(mode, options))
        return false;
    return resource().configNetwork(mode, options);
}

} // namespace vemo::robot_platforms
