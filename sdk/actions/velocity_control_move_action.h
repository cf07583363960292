// The handle of a velocity-controlled move: made from any action handle, it
// holds that action only when it is velocity-controlled, and none otherwise.
// Copies share the action.
#pragma once

#include "actions/move_action.h"

namespace vemo::actions {

class VelocityControlMoveAction : public MoveAction {
public:
    VelocityControlMoveAction() = default;
    explicit VelocityControlMoveAction(boost::shared_ptr<core::detail::ActionImpl> impl)
        : MoveAction(std::move(impl))
    {
    }

    static VelocityControlMoveAction fromAction(const core::Action& action);

    // Blocks while it sends the velocities (m/s, m/s, rad/s); throws
    // InvalidArgumentsException on a handle without a velocity-controlled action.
    void setVelocity(float vx, float vy, float omega) const;
};

} // namespace vemo::actions
