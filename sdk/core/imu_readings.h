// The four processed IMU vectors. Plain value, any thread.
#pragma once

#include "core/eigen_json.h"

namespace vemo::core {

struct ImuReadings {
    Eigen::Vector3f acc = Eigen::Vector3f::Zero();
    Eigen::Vector3f gyro = Eigen::Vector3f::Zero();
    Eigen::Vector3f gyroIntegral = Eigen::Vector3f::Zero();
    Eigen::Vector3f compass = Eigen::Vector3f::Zero();
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::ImuReadings)
