// A service of the context by the interface it provides; null without a
// context or without such a service. Any thread the context allows.
#pragma once

#include "context/i_context.h"

#include <boost/shared_ptr.hpp>

#include <typeinfo>

namespace vemo::kairon::pilot_deck {

template <class I>
boost::shared_ptr<I> serviceOf(const boost::shared_ptr<context::IContext>& context)
{
    return context ? boost::dynamic_pointer_cast<I>(context->findServiceByType(typeid(I))) : nullptr;
}

} // namespace vemo::kairon::pilot_deck
