/*
 * Maps the test result to one flat JSON object: two groups of roll, pitch and yaw values, then the
 * threshold, the yaw sum and the time. The keys repeat the field names exactly, including
 * "time_stamp" with its underscore.
 */
#include "core/imu_tresh_test_data.h"

#include "system/codec/json_record.h"

VEMO_JSON_RECORD(vemo::core::ImuTreshTestData,
                 member("check_cov_roll", &ImuTreshTestData::check_cov_roll),
                 member("check_cov_pitch", &ImuTreshTestData::check_cov_pitch),
                 member("check_cov_yaw", &ImuTreshTestData::check_cov_yaw),
                 member("gyro_cov_roll", &ImuTreshTestData::gyro_cov_roll),
                 member("gyro_cov_pitch", &ImuTreshTestData::gyro_cov_pitch),
                 member("gyro_cov_yaw", &ImuTreshTestData::gyro_cov_yaw),
                 member("thresh", &ImuTreshTestData::thresh),
                 member("sum_yaw", &ImuTreshTestData::sum_yaw),
                 member("time_stamp", &ImuTreshTestData::time_stamp))
