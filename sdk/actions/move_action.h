// The public handle of a robot move action, whatever its kind; the action
// factory hands every action it makes out as one. Copies share the action.
#pragma once

#include "core/action.h"

namespace vemo::actions {

class MoveAction : public core::Action {
public:
    MoveAction() = default;
    explicit MoveAction(boost::shared_ptr<core::detail::ActionImpl> impl) : Action(std::move(impl)) {}
};

} // namespace vemo::actions
