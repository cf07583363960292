// Which statistics the robot is asked for (0 to 3, robot-defined), sent as an
// integer.
#pragma once

#include <cstdint>

namespace vemo::features::statistics_provider {

enum class StatisticsOption : int32_t {};

} // namespace vemo::features::statistics_provider
