// One neighbour in the list handed to a robot with "setneighborrobots".
// Plain value, any thread.
#pragma once

#include "core/pose.h"

#include <cstdint>
#include <string>

namespace vemo::message::schedule {

struct NeighborRobotInfo {
    std::string device_id;  // carried unchanged
    core::Pose pose;
    float robot_size = 0;   // metres
    int64_t timestamp = 0;  // signed decimal text
};

} // namespace vemo::message::schedule

VEMO_DECLARE_JSON_CODEC(vemo::message::schedule::NeighborRobotInfo)
