// The public handle of a robot move action, whatever its kind; the action
// factory hands every action it makes out as one. Copies share the action.
#pragma once

#include "core/action.h"

#include <cstdint>
#include <string>

namespace vemo::actions {

class MoveAction : public core::Action {
public:
    MoveAction() = default;
    explicit MoveAction(boost::shared_ptr<core::detail::ActionImpl> impl) : Action(std::move(impl)) {}

    // On a handle that holds no action each throws InvalidArgumentsException.
    // getStatus blocks while it asks the robot.
    core::ActionStatus getStatus() const;
    uint32_t getActionId() const;
    std::string getActionName() const;

protected:
    // The held action; throws InvalidArgumentsException when there is none.
    core::detail::ActionImpl& action() const;
};

} // namespace vemo::actions
