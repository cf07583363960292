// An internal event of the robot with its arguments, carried unread. Plain
// value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>

namespace vemo::features {

struct InternalEventMessage {
    int32_t internal_event = 0;  // the robot's event code
    Json::Value args;
};

} // namespace vemo::features

VEMO_DECLARE_JSON_CODEC(vemo::features::InternalEventMessage)
