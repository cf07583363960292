#include "actions/velocity_control_move_action.h"

#include "actions/detail/velocity_control_move_action_impl.h"
#include "robot_platforms/sdk_exceptions.h"

namespace vemo::actions {

VelocityControlMoveAction::VelocityControlMoveAction(const MoveAction& action)
    : MoveAction(boost::dynamic_pointer_cast<detail::VelocityControlMoveActionImpl>(action.getImpl()))
{
}

void VelocityControlMoveAction::setVelocity(float vx, float vy, float omega) const
{
    // Checked again: the base part may have been assigned another action.
    auto* velocity = dynamic_cast<detail::VelocityControlMoveActionImpl*>(&action());
    if (velocity == nullptr)
        throw robot_platforms::InvalidArgumentsException("not a velocity-controlled action");
    velocity->setVelocity(vx, vy, omega);
}

} // namespace vemo::actions
