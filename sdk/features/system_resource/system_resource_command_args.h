// The arguments of the module-restart and calibration commands: robot-defined
// numbers, each sent as an object with one integer member. Plain values.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>

namespace vemo::features::system_resource {

enum class RestartMode : int32_t {};
enum class CalibrationType : int32_t {};

} // namespace vemo::features::system_resource

// {"restartMode": value}
VEMO_DECLARE_JSON_CODEC(vemo::features::system_resource::RestartMode)
// {"calibration_type": value}
VEMO_DECLARE_JSON_CODEC(vemo::features::system_resource::CalibrationType)
