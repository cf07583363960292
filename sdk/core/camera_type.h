// The camera whose image the robot is asked for: a robot-defined number.
#pragma once

#include <cstdint>

namespace vemo::core {

enum class CameraType : int32_t {};

} // namespace vemo::core
