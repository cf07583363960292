// The result of the IMU threshold test. Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>

namespace vemo::core {

struct ImuTreshTestData {
    float check_cov_roll = 0, check_cov_pitch = 0, check_cov_yaw = 0;
    float gyro_cov_roll = 0, gyro_cov_pitch = 0, gyro_cov_yaw = 0;
    uint32_t thresh = 0;
    float sum_yaw = 0;
    uint32_t time_stamp = 0;
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::ImuTreshTestData)
