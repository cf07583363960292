/*
 * Maps nine raw converter counts, three axes for each of three sensors, and their timestamp to
 * flat JSON members named like the fields, with no scaling to physical units.
 */
#include "core/imu_raw_adc_data.h"

#include "system/codec/json_record.h"

VEMO_JSON_RECORD(vemo::core::IMURawADCData,
                 member("acc_x", &IMURawADCData::acc_x), member("acc_y", &IMURawADCData::acc_y),
                 member("acc_z", &IMURawADCData::acc_z), member("gyro_x", &IMURawADCData::gyro_x),
                 member("gyro_y", &IMURawADCData::gyro_y), member("gyro_z", &IMURawADCData::gyro_z),
                 member("comp_x", &IMURawADCData::comp_x), member("comp_y", &IMURawADCData::comp_y),
                 member("comp_z", &IMURawADCData::comp_z), member("timestamp", &IMURawADCData::timestamp))
