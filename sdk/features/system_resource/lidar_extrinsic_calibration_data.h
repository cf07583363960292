// The result of the lidar's extrinsic calibration: the two series of movement
// differences the robot measured. Plain value, any thread.
#pragma once

#include "core/movement_difference.h"

#include <vector>

namespace vemo::features::system_resource {

struct LidarExtrinsicCalibrationData {
    std::vector<core::MovementDifference> tlklkp;
    std::vector<core::MovementDifference> tbkbkp;
};

} // namespace vemo::features::system_resource

VEMO_DECLARE_JSON_CODEC(vemo::features::system_resource::LidarExtrinsicCalibrationData)
