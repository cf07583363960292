#include "actions/move_action.h"

#include "robot_platforms/sdk_exceptions.h"

namespace vemo::actions {

core::detail::ActionImpl& MoveAction::action() const
{
    if (isNull())
        throw robot_platforms::InvalidArgumentsException("empty action handle");
    return *getImpl();
}

core::ActionStatus MoveAction::getStatus() const
{
    return action().getStatus();
}

uint32_t MoveAction::getActionId() const
{
    return action().getActionId();
}

std::string MoveAction::getActionName() const
{
    return action().getActionName();
}

} // namespace vemo::actions
