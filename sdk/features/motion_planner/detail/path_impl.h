// The points shared by every Path handle copied from one another.
#pragma once

#include "core/location.h"

#include <vector>

namespace vemo::features::motion_planner::detail {

struct PathImpl {
    std::vector<core::Location> points;
};

} // namespace vemo::features::motion_planner::detail
