/*
 * Each query is passed on to the shared implementation, which typedImpl supplies as a
 * MoveActionImpl, so the handle keeps no path or runtime of its own.
 */
#include "actions/move_action.h"

#include "actions/detail/move_action_impl.h"
#include "robot_platforms/detail/typed_impl.h"

namespace vemo::actions {

using robot_platforms::detail::typedImpl;

MoveAction MoveAction::fromAction(const core::Action& action)
{
    // The cast gives a null pointer for an action of another kind, so a mismatch yields an empty
    // handle here and shows up only when an operation is called.
    return MoveAction(boost::dynamic_pointer_cast<detail::MoveActionImpl>(action.getImpl()));
}

features::motion_planner::Path MoveAction::getRemainingPath() const
{
    return typedImpl<detail::MoveActionImpl>(*this)->getRemainingPath();
}

features::motion_planner::Path MoveAction::getRemainingMilestones() const
{
    return typedImpl<detail::MoveActionImpl>(*this)->getRemainingMilestones();
}

int32_t MoveAction::getRuntime() const
{
    return typedImpl<detail::MoveActionImpl>(*this)->getRuntime();
}

} // namespace vemo::actions
