// The trajectories a planner considered and the one it chose. Plain value,
// any thread.
#pragma once

#include "system/codec/json_codec.h"
#include "core/location.h"

#include <vector>

namespace vemo::features::motion_planner {

struct TrajectorySet {
    std::vector<core::Location> trajectorys;
    std::vector<core::Location> best_trajectory;
};

} // namespace vemo::features::motion_planner

// {"trajectorys", "best_trajectory"}, each a location list.
VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::TrajectorySet)
