// A named task over a set of map cells and areas. Plain value, any thread.
#pragma once

#include "core/eigen_json.h"
#include "core/rectangle.h"

#include <string>
#include <vector>

namespace vemo::core {

struct RegionTask {
    std::vector<Eigen::Vector2i> indexes;
    std::vector<RectangleF> areas;
    std::string task;  // the robot's task text
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::RegionTask)
