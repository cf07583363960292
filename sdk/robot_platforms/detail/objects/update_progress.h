// How far a running firmware update has come: step, step name and progress,
// status and error. Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>
#include <string>

namespace vemo::robot_platforms::detail::objects {

// Steps, statuses and error codes are the robot's numbers.
struct UpdateProgress {
    int32_t current_step = 0;
    uint32_t total_steps = 0;
    std::string current_step_name;
    uint32_t current_step_progress = 0;
    int32_t status = 0;
    int32_t error_code = 0;
};

} // namespace vemo::robot_platforms::detail::objects

VEMO_DECLARE_JSON_CODEC(vemo::robot_platforms::detail::objects::UpdateProgress)
