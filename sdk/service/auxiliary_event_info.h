// An event of the auxiliary localisation: its kind and the robot's data for it,
// carried unread. Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>

namespace vemo::service {

struct AuxiliaryEventInfo {
    int32_t type = 0;  // the robot's event kinds
    Json::Value data;
};

} // namespace vemo::service

VEMO_DECLARE_JSON_CODEC(vemo::service::AuxiliaryEventInfo)
