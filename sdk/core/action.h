// The base action handle: a shared reference to an action implementation.
// Copies refer to the same action and may cross threads.
#pragma once

#include "core/detail/action_impl.h"
#include "system/object_handle.h"

#include <boost/shared_ptr.hpp>

namespace vemo::core {

class Action : public system::ObjectHandle<Action, detail::ActionImpl> {
public:
    Action() = default;
    // Stored without any test.
    explicit Action(boost::shared_ptr<detail::ActionImpl> impl) : ObjectHandle(std::move(impl)) {}

    // True without an implementation or for the finished empty action. The
    // handles of each kind of action forward the rest.
    bool isEmpty() const { return isNull() || getImpl()->isEmpty(); }
};

} // namespace vemo::core
