/*
 * Pairs the JSON keys of a sensor reading with its members; two of the keys are spelled with
 * underscores.
 */
#include "core/sensor_reading.h"

#include "system/codec/json_record.h"

VEMO_JSON_RECORD(vemo::core::SensorReading,
                 member("sensor_id", &SensorReading::sensor_id),
                 member("sensor_type", &SensorReading::sensor_type),
                 member("pose", &SensorReading::pose),
                 member("dist", &SensorReading::dist),
                 member("valid", &SensorReading::valid))
