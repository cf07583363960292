// The scan shared by every LaserScan handle copied from one another.
#pragma once

#include "core/pose.h"
#include "features/system_resource/laser_point.h"

#include <cstdint>
#include <vector>

namespace vemo::features::system_resource::detail {

struct LaserScanImpl {
    uint64_t timestamp = 0;
    std::vector<LaserPoint> laserPoints;
    core::Pose pose;
    bool hasPose = false;
};

} // namespace vemo::features::system_resource::detail
