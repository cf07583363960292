// How the value of a robot completion (T) becomes the value the caller's future
// holds (R): the same value, or a request record built from it. Runs in the
// completion, on the robot client's IO thread.
#pragma once

#include "actions/move_action.h"
#include "actions/sweep_move_action.h"
#include "host_api/controller/robot_async_request_promise_result.h"
#include "robot_platforms/detail/action_factory.h"
#include "robot_platforms/detail/objects/move_action_info.h"

#include <boost/shared_ptr.hpp>

#include <type_traits>

namespace vemo::robot_platforms::kairon::ctrl {

template <typename R, typename T>
struct PromiseValue {
    static_assert(std::is_same<R, T>::value, "no conversion from this completion value to this result");
    static R make(const boost::shared_ptr<robot_platforms::detail::KaironAsyncClient>&, const T& value)
    {
        return value;
    }
};

template <>
struct PromiseValue<pilot_deck::RobotAsyncRequestPromiseResult<bool>, bool> {
    static pilot_deck::RobotAsyncRequestPromiseResult<bool> make(
        const boost::shared_ptr<robot_platforms::detail::KaironAsyncClient>&, bool value)
    {
        return {value, 0};
    }
};

// The action is bound to the client that started it, so its queries go there.
template <>
struct PromiseValue<pilot_deck::RobotAsyncRequestPromiseResult<actions::MoveAction>,
                    robot_platforms::detail::objects::MoveActionInfo> {
    static pilot_deck::RobotAsyncRequestPromiseResult<actions::MoveAction> make(
        const boost::shared_ptr<robot_platforms::detail::KaironAsyncClient>& client,
        const robot_platforms::detail::objects::MoveActionInfo& info)
    {
        return {robot_platforms::detail::createActionFromInfo(client, info), 0};
    }
};

template <>
struct PromiseValue<pilot_deck::RobotAsyncRequestPromiseResult<actions::SweepMoveAction>,
                    robot_platforms::detail::objects::MoveActionInfo> {
    static pilot_deck::RobotAsyncRequestPromiseResult<actions::SweepMoveAction> make(
        const boost::shared_ptr<robot_platforms::detail::KaironAsyncClient>& client,
        const robot_platforms::detail::objects::MoveActionInfo& info)
    {
        return {actions::SweepMoveAction::fromAction(robot_platforms::detail::createActionFromInfo(client, info)), 0};
    }
};

} // namespace vemo::robot_platforms::kairon::ctrl
