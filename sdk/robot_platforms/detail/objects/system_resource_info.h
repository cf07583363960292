// The robot's brief resource report: battery, board temperature (whole degrees)
// and supply flags. Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>

namespace vemo::robot_platforms::detail::objects {

struct SystemResourceInfo {
    int32_t battery_percentage = 0;
    int32_t board_temperature = 0;  // degrees; travels in tenths
    bool is_charging = false;
    bool dcin_connected = false;
    bool on_dock = false;
};

} // namespace vemo::robot_platforms::detail::objects

// "board_temperature10" in tenths: 457 reads as 45 and writes back as 450.
VEMO_DECLARE_JSON_CODEC(vemo::robot_platforms::detail::objects::SystemResourceInfo)
