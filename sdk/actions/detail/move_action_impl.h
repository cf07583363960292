// A robot action that moves the robot along a path: what is left of the path
// and its milestones, and how long it has run. Made by the action factory;
// implementations say which thread may call them.
#pragma once

#include "core/detail/action_impl.h"
#include "features/motion_planner/path.h"

namespace vemo::actions::detail {

class MoveActionImpl : public core::detail::ActionImpl {
public:
    virtual features::motion_planner::Path getRemainingPath() = 0;
    virtual features::motion_planner::Path getRemainingMilestones() = 0;
    virtual int32_t getRuntime() = 0;
};

} // namespace vemo::actions::detail
