/*
 * Velocities go straight to the shared implementation, taken as a VelocityControlMoveActionImpl;
 * the handle does not remember the last ones set.
 */
#include "actions/velocity_control_move_action.h"

#include "actions/detail/velocity_control_move_action_impl.h"
#include "robot_platforms/detail/typed_impl.h"

namespace vemo::actions {

using robot_platforms::detail::typedImpl;

VelocityControlMoveAction VelocityControlMoveAction::fromAction(const core::Action& action)
{
    // A move of another kind casts to null, so the caller gets an empty handle without an
    // exception.
    return VelocityControlMoveAction(
        boost::dynamic_pointer_cast<detail::VelocityControlMoveActionImpl>(action.getImpl()));
}

void VelocityControlMoveAction::setVelocity(float vx, float vy, float omega) const
{
    typedImpl<detail::VelocityControlMoveActionImpl>(*this)->setVelocity(vx, vy, omega);
}

} // namespace vemo::actions
