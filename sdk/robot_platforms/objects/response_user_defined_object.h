// The bus's answer to user bytes: its own bytes and a result. Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>
#include <vector>

namespace vemo::robot_platforms::objects {

struct ResponseUserDefinedObject {
    std::vector<uint8_t> payload;
    int32_t result = 0;
};

} // namespace vemo::robot_platforms::objects

// "payload" is a blob; a missing one is refused with std::invalid_argument("value").
VEMO_DECLARE_JSON_CODEC(vemo::robot_platforms::objects::ResponseUserDefinedObject)
