// The value of the future of a robot operation that changes the robot or starts
// an action: what the robot answered and an error code. Completions only deliver
// it on success, so the code is 0 there; a failed request reaches the caller as
// the future's exception. Plain value, copied between threads.
#pragma once

#include <cstdint>

namespace vemo::kairon::pilot_deck {

template <typename X>
struct RobotAsyncRequestPromiseResult {
    X result{};
    int32_t errorCode = 0;
};

template <>
struct RobotAsyncRequestPromiseResult<void> {
    int32_t errorCode = 0;
};

} // namespace vemo::kairon::pilot_deck

namespace vemo::robot_platforms::kairon::ctrl {
// The controller's classes name the application's types by this short form.
namespace pilot_deck = ::vemo::kairon::pilot_deck;
} // namespace vemo::robot_platforms::kairon::ctrl
