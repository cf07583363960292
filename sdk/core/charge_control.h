// The charge-control words, carried without interpretation: the command
// argument and the robot's status. Plain values, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>

namespace vemo::core {

struct ChargeControl {
    uint32_t chargeControl = 0;
};

struct ChargeControlStatus {
    uint32_t chargeControlStatus = 0;
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::ChargeControl)
VEMO_DECLARE_JSON_CODEC(vemo::core::ChargeControlStatus)
