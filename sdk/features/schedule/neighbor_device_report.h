// A neighbouring robot's report of itself, from the "schedule/device_reports"
// diagnosis topic. Plain value, any thread.
#pragma once

#include "core/device_id.h"
#include "features/schedule/robot_motion_status.h"

#include <cstdint>

namespace vemo::features::schedule {

struct NeighborDeviceReport {
    boost::uuids::uuid device_id{};
    uint32_t timestamp = 0;
    uint32_t latency = 0;
    uint32_t status_flags = 0;  // the robots' bit set
    float robot_size = 0;       // metres
    RobotMotionStatus motion_status;
    uint64_t local_time = 0;  // decimal text
};

} // namespace vemo::features::schedule

// A device id that is not UUID text fails with std::runtime_error("invalid uuid string").
VEMO_DECLARE_JSON_CODEC(vemo::features::schedule::NeighborDeviceReport)
