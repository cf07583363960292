// One task of the robot's schedule, as the REST interface lists, creates and
// edits it; the start date travels as "YYYY-MM-DDTHH:MM:00Z". Plain value.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>
#include <string>

namespace vemo::robot_platforms::detail::objects {

struct ScheduledTask {
    int32_t id = 0;
    int32_t year = 0;
    int32_t month = 0;  // 1 to 12
    int32_t day = 0;    // 1 to 31
    int32_t hour = 0;   // 0 to 23
    int32_t minute = 0;
    int32_t maxWorkMinute = 0;
    bool enabled = false;
    int32_t repeat = 0;  // the robot's repetition code
    std::string task;    // the robot's task name
};

} // namespace vemo::robot_platforms::detail::objects

// A "startDate" that does not parse leaves the date fields 0 and is logged as a
// warning; the task itself is still read.
VEMO_DECLARE_JSON_CODEC(vemo::robot_platforms::detail::objects::ScheduledTask)
