// The public handle of a robot move action, whatever its kind; the action
// factory hands every action it makes out as one. Copies share the action. On
// a handle without a move action each operation throws
// InvalidArgumentsException; those that ask the robot block while they wait.
#pragma once

#include "actions/action.h"
#include "features/motion_planner/path.h"

#include <cstdint>

namespace vemo::actions {

class MoveAction : public core::Action {
public:
    MoveAction() = default;
    explicit MoveAction(boost::shared_ptr<core::detail::ActionImpl> impl) : Action(std::move(impl)) {}

    // Shares the source's action when it is a move action; empty otherwise.
    static MoveAction fromAction(const core::Action& action);

    features::motion_planner::Path getRemainingPath() const;
    features::motion_planner::Path getRemainingMilestones() const;
    int32_t getRuntime() const;
};

} // namespace vemo::actions
