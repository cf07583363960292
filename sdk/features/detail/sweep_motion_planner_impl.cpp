/*
 * Gives the sweep feature an id distinct from the one MotionPlannerImpl returns, so a lookup by id
 * can separate them.
 */
#include "features/detail/sweep_motion_planner_impl.h"

namespace vemo::features::detail {

std::string SweepMotionPlannerImpl::getId()
{
    return "vemo.features.sweep_motion_planner";
}

std::string SweepMotionPlannerImpl::getDescription()
{
    return "Sweep Motion Planner plan motion of vacuum robots";
}

core::FeatureVersion SweepMotionPlannerImpl::getVersion()
{
    return {};
}

} // namespace vemo::features::detail
