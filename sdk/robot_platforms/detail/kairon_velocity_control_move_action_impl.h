// A velocity-controlled move: the common action operations go to an inner move
// action; the velocities are sent by action id. Made by the action factory;
// any thread but the client's own.
#pragma once

#include "actions/detail/velocity_control_move_action_impl.h"
#include "robot_platforms/detail/kairon_wrapped_move_action_impl.h"

namespace vemo::robot_platforms::detail {

class KaironVelocityControlMoveActionImpl
    : public KaironWrappedMoveActionImpl<actions::detail::VelocityControlMoveActionImpl> {
public:
    using KaironWrappedMoveActionImpl::KaironWrappedMoveActionImpl;

    // One request; ConnectionTimeOutException when the robot has not
    // answered within timing().setVelocityTimeout.
    void setVelocity(float vx, float vy, float omega) override;
};

} // namespace vemo::robot_platforms::detail
