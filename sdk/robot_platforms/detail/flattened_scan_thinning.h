// Thins a flattened depth scan to about one point per degree of bearing before
// it is published, keeping the ends of every gap so the robot still sees where
// free space starts and stops. Pure function, any thread.
#pragma once

#include "robot_platforms/detail/depth_scan_flattening.h"

namespace vemo::robot_platforms::detail {

enum class ScanThinning {
    validOnly,   // points that saw something, at most one per stride
    keepGaps,    // the same, plus the two ends of every run of empty points
    gapsNoStride // every point that saw something, plus the ends of the empty runs
};

// The stride comes from the bearing step of the first two points, in degrees:
// the integer part of 1 / step, at least 1 (a step of 0 or less, or one that
// is not finite, gives 1; a step of 0.24 degrees gives 4).
FlattenedScan thinFlattenedScan(const FlattenedScan& points, ScanThinning mode);

} // namespace vemo::robot_platforms::detail
