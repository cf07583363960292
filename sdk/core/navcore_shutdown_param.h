// The argument of the request that shuts the SLAM core module down and
// restarts it (intervals in minutes). Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>

namespace vemo::core {

struct NavcoreShutdownParam {
    uint32_t restartTimeIntervalMinute = 0;
    uint32_t shutdownTimeIntervalMinute = 0;
    bool resetShutdownRestartTimeInterval = false;
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::NavcoreShutdownParam)
