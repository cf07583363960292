// The base action handle: a shared reference to an action implementation.
// Copies refer to the same action and may cross threads. It sits with the
// action handles rather than in core because its operations reach the SDK's
// exceptions: on a handle without an action each throws
// InvalidArgumentsException. Those that ask the robot block while they wait.
#pragma once

#include "core/action_status.h"
#include "core/detail/action_impl.h"
#include "system/object_handle.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace vemo::core {

class Action : public system::ObjectHandle<Action, detail::ActionImpl> {
public:
    using WaitLimit = detail::ActionImpl::WaitLimit;

    Action() = default;
    // Stored without any test.
    explicit Action(boost::shared_ptr<detail::ActionImpl> impl) : ObjectHandle(std::move(impl)) {}

    // True without an implementation or for the finished empty action.
    bool isEmpty() const { return isNull() || getImpl()->isEmpty(); }
    // The test callers make before they use an action they did not start.
    bool checkActionValid() const { return !isEmpty(); }

    ActionStatus getStatus() const;
    double getRealValue() const;
    void cancel() const;
    // Blocks until the action ends (see ActionImpl::waitUntilDone); never call
    // it on a GUI thread.
    ActionStatus waitUntilDone(WaitLimit limit = WaitLimit()) const;
    uint32_t getActionId() const;
    std::string getActionName() const;
    std::string getReason() const;
};

inline bool checkActionValid(const Action& action)
{
    return action.checkActionValid();
}

} // namespace vemo::core
