// The service of one interface in a context, cast to it; null when absent.
#pragma once

#include "context/i_context.h"

#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

template <class Service>
boost::shared_ptr<Service> findService(context::IContext& context)
{
    return boost::dynamic_pointer_cast<Service>(context.findServiceByType(typeid(Service)));
}

} // namespace vemo::kairon::pilot_deck
