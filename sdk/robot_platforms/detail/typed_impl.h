// The one way a public handle reaches its typed implementation: a checked
// downcast of the held pointer, anew on every call, as a strong reference kept
// for the length of the call. Pure function, any thread.
#pragma once

#include "robot_platforms/sdk_exceptions.h"

#include <boost/shared_ptr.hpp>

namespace vemo::robot_platforms::detail {

// InvalidArgumentsException for an empty handle and for one over an
// implementation of another kind: nothing is called through a null pointer.
template <typename Typed, typename Handle>
boost::shared_ptr<Typed> typedImpl(const Handle& handle)
{
    if (handle.isNull())
        throw InvalidArgumentsException("empty handle");
    boost::shared_ptr<Typed> typed = boost::dynamic_pointer_cast<Typed>(handle.getImpl());
    if (!typed)
        throw InvalidArgumentsException("handle over an implementation of another kind");
    return typed;
}

} // namespace vemo::robot_platforms::detail
