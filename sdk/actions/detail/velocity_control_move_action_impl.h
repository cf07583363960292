// A robot action that is driven by velocities set while it runs. Made by the
// action factory; implementations say which thread may call them.
#pragma once

#include "actions/detail/move_action_impl.h"

namespace vemo::actions::detail {

class VelocityControlMoveActionImpl : public MoveActionImpl {
public:
    // m/s along the robot's x and y, rad/s about its z.
    virtual void setVelocity(float vx, float vy, float omega) = 0;
};

} // namespace vemo::actions::detail
