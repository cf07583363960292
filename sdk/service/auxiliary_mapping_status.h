// The auxiliary relocalisation service's mapping status: a robot-defined number,
// sent and received as an integer.
#pragma once

#include <cstdint>

namespace vemo::service {

enum class AuxiliaryMappingStatus : int32_t {};

} // namespace vemo::service
