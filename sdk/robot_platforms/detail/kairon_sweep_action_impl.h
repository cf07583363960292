// A sweep action: the common action operations go to an inner move action.
// Made by the action factory.
#pragma once

#include "robot_platforms/detail/kairon_wrapped_move_action_impl.h"

namespace vemo::robot_platforms::detail {

class KaironSweepActionImpl : public KaironWrappedMoveActionImpl<> {
public:
    using KaironWrappedMoveActionImpl::KaironWrappedMoveActionImpl;
};

} // namespace vemo::robot_platforms::detail
