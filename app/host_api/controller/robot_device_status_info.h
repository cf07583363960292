// The robot's device status as one record: power, board temperature and
// localisation quality. The controller fills it from three polled replies and
// the data model keeps it; shared read-only between threads once emitted.
#pragma once

#include "features/system_resource/power_status.h"

#include <cstdint>

namespace vemo::kairon::pilot_deck {

struct RobotDeviceStatusInfo {
    features::system_resource::PowerStatus powerStatus;
    int32_t boardTemperature = -999;  // tenths of a degree; -999 unknown
    int32_t localizationQuality = -1;  // -1 unknown
};

} // namespace vemo::kairon::pilot_deck
