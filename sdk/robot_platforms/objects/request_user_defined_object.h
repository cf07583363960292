// Opaque user bytes the workstation passes through the robot to its bus.
// Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>
#include <vector>

namespace vemo::robot_platforms::objects {

struct RequestUserDefinedObject {
    std::vector<uint8_t> payload;
};

} // namespace vemo::robot_platforms::objects

// "payload" is a blob; a missing one is refused with std::invalid_argument("value").
VEMO_DECLARE_JSON_CODEC(vemo::robot_platforms::objects::RequestUserDefinedObject)
