/*
 * Each method resolves the handle's implementation through typedImpl and forwards the call to it,
 * so status, value and name are asked of the implementation every time.
 */
#include "actions/action.h"

#include "robot_platforms/detail/typed_impl.h"

namespace vemo::core {

using robot_platforms::detail::typedImpl;

ActionStatus Action::getStatus() const
{
    return typedImpl<detail::ActionImpl>(*this)->getStatus();
}

double Action::getRealValue() const
{
    return typedImpl<detail::ActionImpl>(*this)->getRealValue();
}

// Const covers only the handle: the call acts on the shared implementation, and so on the action
// behind its copies as well.
void Action::cancel() const
{
    typedImpl<detail::ActionImpl>(*this)->cancel();
}

ActionStatus Action::waitUntilDone(WaitLimit limit) const
{
    return typedImpl<detail::ActionImpl>(*this)->waitUntilDone(limit);
}

uint32_t Action::getActionId() const
{
    return typedImpl<detail::ActionImpl>(*this)->getActionId();
}

std::string Action::getActionName() const
{
    return typedImpl<detail::ActionImpl>(*this)->getActionName();
}

std::string Action::getReason() const
{
    return typedImpl<detail::ActionImpl>(*this)->getReason();
}

} // namespace vemo::core
