// The sensor-mask values: which impact sensors the robot ignores and for how
// long, as sent to mask or unmask them and as the robot reports them. Plain
// values, any thread.
#pragma once

#include "core/impact_sensor_type.h"

#include <cstdint>

namespace vemo::core {

// -1 is unknown; travels as a word that never throws.
enum class MaskPermanencyType : int32_t { Unknown = -1, Once = 0, Always = 1 };

struct SensorMaskEntry {
    int32_t id = -1;
    bool isAlways = false;
};

struct SensorMaskCtrlData {
    int32_t id = -1;
    bool isAlways = false;
    bool isEnabled = false;
};

// One sensor as the robot describes it briefly: the element of the sensor
// brief information, and of the report of the sensors it has disabled.
struct SensorBriefInfo {
    int32_t id = -1;
    features::impact_sensor::ImpactSensorType type = features::impact_sensor::ImpactSensorType::unknown;
    bool isEnabled = false;
    MaskPermanencyType maskPermanencyType = MaskPermanencyType::Unknown;
};
using DisabledSensorMaskData = SensorBriefInfo;

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::MaskPermanencyType)
VEMO_DECLARE_JSON_CODEC(vemo::core::SensorMaskEntry)
VEMO_DECLARE_JSON_CODEC(vemo::core::SensorMaskCtrlData)
VEMO_DECLARE_JSON_CODEC(vemo::core::SensorBriefInfo)
