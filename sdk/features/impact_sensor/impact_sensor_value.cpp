#include "features/impact_sensor/impact_sensor_value.h"

#include "core/json_record.h"

using vemo::features::impact_sensor::ImpactSensorValue;

VEMO_JSON_RECORD(ImpactSensorValue,
                 member("time", &ImpactSensorValue::time),
                 member("value", &ImpactSensorValue::value))
