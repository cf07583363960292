/*
 * Keeps the planner's identity in the base class, so subclasses for different robots report the
 * same unless they override it.
 */
#include "features/detail/motion_planner_impl.h"

namespace vemo::features::detail {

std::string MotionPlannerImpl::getId()
{
    return "vemo.features.motion_planner";
}

std::string MotionPlannerImpl::getDescription()
{
    return "Motion planner plan motion of robots";
}

core::FeatureVersion MotionPlannerImpl::getVersion()
{
    return {};
}

} // namespace vemo::features::detail
