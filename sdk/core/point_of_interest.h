// One point of interest with its id, as the point-of-interest commands send
// and return it. Plain value, any thread.
#pragma once

#include "core/pose_entry.h"

namespace vemo::core {

struct PointOfInterest {
    std::string id;
    PoseEntry pose_entry;
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::PointOfInterest)
