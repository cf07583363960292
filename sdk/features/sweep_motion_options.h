// The options of a sweep over regions: which regions, and the lane spacing.
// Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>
#include <vector>

namespace vemo::features {

struct SweepMotionOptions {
    std::vector<int32_t> region_ids;
    boost::optional<float> spacing;
};

} // namespace vemo::features

VEMO_DECLARE_JSON_CODEC(vemo::features::SweepMotionOptions)
