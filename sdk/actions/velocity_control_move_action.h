// The handle of a velocity-controlled move: made from a move action handle, it
// holds that action only when it is velocity-controlled, and none otherwise.
// Copies share the action.
#pragma once

#include "actions/move_action.h"

namespace vemo::actions {

class VelocityControlMoveAction : public MoveAction {
public:
    VelocityControlMoveAction() = default;
    explicit VelocityControlMoveAction(const MoveAction& action);

    // Blocks while it sends the velocities (m/s, m/s, rad/s); throws
    // InvalidArgumentsException on a handle that holds no action.
    void setVelocity(float vx, float vy, float omega) const;
};

} // namespace vemo::actions
