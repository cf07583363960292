// Answers of the lidar auto-tweak procedure: robot-defined numbers, received as
// integers and passed through.
#pragma once

#include <cstdint>

namespace vemo::core {

enum class LidarAutoTweakRequestResult : int32_t {};
enum class LidarAutoTweakStatus : int32_t {};

} // namespace vemo::core
