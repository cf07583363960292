/*
 * Every operation takes the handle's implementation as a SweepMoveActionImpl and passes the call
 * straight on, so nothing is cached between calls.
 */
#include "actions/sweep_move_action.h"

#include "actions/detail/sweep_move_action_impl.h"
#include "robot_platforms/detail/typed_impl.h"

namespace vemo::actions {

using robot_platforms::detail::typedImpl;
namespace lp = features::location_provider;

SweepMoveAction SweepMoveAction::fromAction(const core::Action& action)
{
    // On success the new handle shares ownership with the source action; for an action that is not
    // a sweep the cast gives null.
    return SweepMoveAction(boost::dynamic_pointer_cast<detail::SweepMoveActionImpl>(action.getImpl()));
}

std::string SweepMoveAction::getStage() const
{
    // Neither SweepMoveActionImpl nor MoveActionImpl declares getStage, so it comes from the core
    // ActionImpl. Asking for the sweep type still ties the call to a sweep.
    return typedImpl<detail::SweepMoveActionImpl>(*this)->getStage();
}

void SweepMoveAction::pause() const
{
    // The method can be const because it changes the shared action and not the handle; copies of
    // this handle refer to the same paused sweep.
    typedImpl<detail::SweepMoveActionImpl>(*this)->pause();
}

void SweepMoveAction::resume() const
{
    typedImpl<detail::SweepMoveActionImpl>(*this)->resume();
}

std::vector<lp::MapType> SweepMoveAction::getAvailableMapTypes() const
{
    return typedImpl<detail::SweepMoveActionImpl>(*this)->getAvailableMapTypes();
}

lp::Map SweepMoveAction::getMap(lp::MapType type, core::RectangleF area) const
{
    return typedImpl<detail::SweepMoveActionImpl>(*this)->getMap(type, area);
}

core::RectangleF SweepMoveAction::getKnownArea(lp::MapType type) const
{
    return typedImpl<detail::SweepMoveActionImpl>(*this)->getKnownArea(type);
}

int32_t SweepMoveAction::getSweepTimeById() const
{
    return typedImpl<detail::SweepMoveActionImpl>(*this)->getSweepTimeById();
}

float SweepMoveAction::getSweepAreaById() const
{
    return typedImpl<detail::SweepMoveActionImpl>(*this)->getSweepAreaById();
}

} // namespace vemo::actions
