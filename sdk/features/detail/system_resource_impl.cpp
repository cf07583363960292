/*
 * Supplies three constant identity answers that never reach the robot, while the resource
 * operations are left pure virtual.
 */
#include "features/detail/system_resource_impl.h"

namespace vemo::features::detail {

std::string SystemResourceImpl::getId()
{
    return "vemo.features.system_resource";
}

std::string SystemResourceImpl::getDescription()
{
    return "System resource of robots";
}

core::FeatureVersion SystemResourceImpl::getVersion()
{
    return {};
}

} // namespace vemo::features::detail
