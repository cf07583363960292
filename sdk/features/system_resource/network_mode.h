// The network mode of the configure-network command: a robot-defined number,
// sent as an integer.
#pragma once

#include <cstdint>

namespace vemo::features::system_resource {

enum class NetworkMode : int32_t {};

} // namespace vemo::features::system_resource
