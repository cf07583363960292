// A pose with a weight, as relocalisation candidates travel. Plain value, any thread.
#pragma once

#include "core/pose.h"

namespace vemo::core {

struct WeightedPose {
    float weight = 0;
    Pose pose;
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::WeightedPose)
