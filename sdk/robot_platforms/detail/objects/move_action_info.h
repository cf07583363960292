// The robot's description of a move it started, from which the action handle
// is built. Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>
#include <string>

namespace vemo::robot_platforms::detail::objects {

struct MoveActionInfo {
    uint64_t timestamp = 0;  // travels as its low 32 bits
    uint32_t id = 0;
    std::string action_name;
    int32_t action_type = 0;  // the robot's action kinds
};

} // namespace vemo::robot_platforms::detail::objects

VEMO_DECLARE_JSON_CODEC(vemo::robot_platforms::detail::objects::MoveActionInfo)
