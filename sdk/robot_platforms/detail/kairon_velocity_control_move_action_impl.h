// A velocity-controlled move: the common action operations go to an inner move
// action; the velocities are sent by action id. Made by the action factory.
#pragma once

#include "actions/detail/velocity_control_move_action_impl.h"
#include "robot_platforms/detail/kairon_wrapped_move_action_impl.h"

#include <chrono>

namespace vemo::robot_platforms::detail {

class KaironVelocityControlMoveActionImpl
    : public KaironWrappedMoveActionImpl<actions::detail::VelocityControlMoveActionImpl> {
public:
    // Velocities are only worth sending while they are fresh.
    static constexpr std::chrono::milliseconds setVelocityTimeout{1000};

    using KaironWrappedMoveActionImpl::KaironWrappedMoveActionImpl;

    // One request; ConnectionTimeOutException when the robot has not
    // answered within setVelocityTimeout.
    void setVelocity(float vx, float vy, float omega) override;
};

} // namespace vemo::robot_platforms::detail
