/*
 * Looks up the service registered as the main service and casts it across to the tick interface,
 * giving null when it does not implement that.
 */
#include "workspace/i_frame_tick.h"

#include "host_api/workspace/i_pilot_deck_main.h"

#include <boost/pointer_cast.hpp>

namespace vemo::kairon::pilot_deck {

IFrameTick::~IFrameTick() = default;

boost::shared_ptr<IFrameTick> findFrameTick(context::IContext& context)
{
    return boost::dynamic_pointer_cast<IFrameTick>(context.findServiceByType(typeid(IPilotDeckMain)));
}

} // namespace vemo::kairon::pilot_deck
