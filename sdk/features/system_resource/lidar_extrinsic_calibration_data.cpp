/*
 * Reads and writes the calibration result as one JSON object, with each movement-difference series
 * stored under its field's own name.
 */
#include "features/system_resource/lidar_extrinsic_calibration_data.h"

#include "system/codec/json_record.h"

using vemo::features::system_resource::LidarExtrinsicCalibrationData;

VEMO_JSON_RECORD(LidarExtrinsicCalibrationData,
                 member("tlklkp", &LidarExtrinsicCalibrationData::tlklkp),
                 member("tbkbkp", &LidarExtrinsicCalibrationData::tbkbkp))
