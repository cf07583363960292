// Where the robot is: building, floor and, while it rides one, the elevator.
// Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <string>

namespace vemo::features::location_provider {

struct RobotFloorStatus {
    std::string building;
    std::string floor;
    boost::optional<std::string> elevatorIdRobotIn;
};

} // namespace vemo::features::location_provider

// The elevator id is written when set and read whenever present (null reads as "").
VEMO_DECLARE_JSON_CODEC(vemo::features::location_provider::RobotFloorStatus)
