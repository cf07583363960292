// A pose with the moment it was taken (64-bit, sent as decimal text). Plain
// value, any thread.
#pragma once

#include "core/pose.h"

#include <cstdint>

namespace vemo::core {

struct TimedPose {
    uint64_t timestamp = 0;
    Pose pose;
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::TimedPose)
