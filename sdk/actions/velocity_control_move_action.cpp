#include "actions/velocity_control_move_action.h"

#include "actions/detail/velocity_control_move_action_impl.h"

namespace vemo::actions {

VelocityControlMoveAction::VelocityControlMoveAction(const MoveAction& action)
    : MoveAction(boost::dynamic_pointer_cast<detail::VelocityControlMoveActionImpl>(action.getImpl()))
{
}

void VelocityControlMoveAction::setVelocity(float vx, float vy, float omega) const
{
    // Only a velocity-controlled action is ever held.
    static_cast<detail::VelocityControlMoveActionImpl&>(this->action()).setVelocity(vx, vy, omega);
}

} // namespace vemo::actions
