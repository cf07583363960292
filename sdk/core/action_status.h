// The status of a robot action as the robot reports it; 2, 4 and 5 are the
// terminal values, 2 a completed action. Passed through unchanged.
#pragma once

#include <cstdint>

namespace vemo::core {

enum class ActionStatus : int32_t {};

} // namespace vemo::core
