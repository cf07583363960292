/*
 * Each planner call resolves the handle to its typed implementation anew, forwards once and
 * returns the answer, so nothing is cached here.
 */
#include "robot_platforms/facades/sweep_motion_planner.h"

#include "features/detail/sweep_motion_planner_impl.h"
#include "robot_platforms/detail/typed_impl.h"

namespace vemo::features {

using robot_platforms::detail::typedImpl;
using SweepPlannerImpl = detail::SweepMotionPlannerImpl;

float SweepMotionPlanner::getSweepArea() const
{
    // The temporary share lives until the full expression ends, after the forwarded call returned.
    return typedImpl<SweepPlannerImpl>(*this)->getSweepArea();
}

actions::SweepMoveAction SweepMotionPlanner::startSweep() const
{
    return typedImpl<SweepPlannerImpl>(*this)->startSweep();
}

actions::SweepMoveAction SweepMotionPlanner::startRegionSweep(const SweepMotionOptions& options) const
{
    return typedImpl<SweepPlannerImpl>(*this)->startRegionSweep(options);
}

} // namespace vemo::features
