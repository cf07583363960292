// The internal system event of the "device/system/event" diagnosis topic.
// Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>

namespace vemo::core {

struct DiagnosisInfoInternalSystemEvent {
    int32_t internalSystemEvent = 0;  // the robot's event code
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::DiagnosisInfoInternalSystemEvent)
