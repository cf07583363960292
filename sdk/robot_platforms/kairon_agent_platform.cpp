#include "robot_platforms/kairon_agent_platform.h"

#include "robot_platforms/detail/kairon_https_client.h"
#include "robot_platforms/objects/composite_map_getter.h"
#include "robot_platforms/objects/composite_map_setter.h"

namespace vemo::robot_platforms {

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

} // namespace vemo::robot_platforms
