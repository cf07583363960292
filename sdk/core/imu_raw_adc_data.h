// Raw converter counts of the IMU. Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>

namespace vemo::core {

struct IMURawADCData {
    int32_t acc_x = 0, acc_y = 0, acc_z = 0;
    int32_t gyro_x = 0, gyro_y = 0, gyro_z = 0;
    int32_t comp_x = 0, comp_y = 0, comp_z = 0;
    uint32_t timestamp = 0;
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::IMURawADCData)
