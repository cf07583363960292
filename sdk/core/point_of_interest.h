// One point of interest with its id, as the point-of-interest commands send
// and return it. Plain value, any thread.
#pragma once

#include "core/pose_entry.h"

#include <string>
#include <utility>

namespace vemo::core {

struct PointOfInterest {
    std::string id;
    PoseEntry pose_entry;
};

// The same record as the (id, entry) pair that point queries answer with.
using PoseEntryPair = std::pair<std::string, PoseEntry>;

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::PointOfInterest)
// {"id", "pose_entry"}, as PointOfInterest.
VEMO_DECLARE_JSON_CODEC(vemo::core::PoseEntryPair)
