// An error a robot reports: its level and message. Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>
#include <string>

namespace vemo::core {

struct ErrorReport {
    int32_t error_level = 0;  // the robot's levels
    std::string message;
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::ErrorReport)
