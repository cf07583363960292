// One sample of the inertial measurement unit: orientation, Euler angles and
// the processed and raw sensor vectors. Plain value, any thread.
#pragma once

#include "core/eigen_json.h"

#include <cstdint>

namespace vemo::core {

struct Imu {
    uint32_t timestamp = 0;
    uint32_t availibilityBitMap = 0;  // the robot's bit assignment
    Eigen::Quaterniond quaternion = Eigen::Quaterniond::Identity();
    Eigen::Vector3f eulerAngle = Eigen::Vector3f::Zero();  // roll, pitch, yaw (rad)
    Eigen::Vector3f acc = Eigen::Vector3f::Zero();
    Eigen::Vector3f gyro = Eigen::Vector3f::Zero();
    Eigen::Vector3f compass = Eigen::Vector3f::Zero();
    Eigen::Vector3f rawAcc = Eigen::Vector3f::Zero();
    Eigen::Vector3f rawGyro = Eigen::Vector3f::Zero();
    Eigen::Vector3f rawCompass = Eigen::Vector3f::Zero();
};

} // namespace vemo::core

// Without "euler_angle" the angles are computed from the quaternion read.
VEMO_DECLARE_JSON_CODEC(vemo::core::Imu)
