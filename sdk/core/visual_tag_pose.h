// A pose seen through visual tags, with the ids of the tags. Plain value, any thread.
#pragma once

#include "core/pose.h"

#include <cstdint>
#include <vector>

namespace vemo::core {

struct VisualTagPose {
    std::vector<int32_t> tagIds;
    Pose pose;
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::VisualTagPose)
