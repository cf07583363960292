/*
 * Maps the four processed vectors to JSON members named like the fields, one nested object per
 * vector.
 */
#include "core/imu_readings.h"

#include "system/codec/json_record.h"

VEMO_JSON_RECORD(vemo::core::ImuReadings,
                 member("acc", &ImuReadings::acc),
                 member("gyro", &ImuReadings::gyro),
                 member("gyroIntegral", &ImuReadings::gyroIntegral),
                 member("compass", &ImuReadings::compass))
