/*
 * Ties the three RobotFloorStatus members to their JSON keys; the elevator's key is in camel case.
 */
#include "features/location_provider/robot_floor_status.h"

#include "system/codec/json_record.h"

using vemo::features::location_provider::RobotFloorStatus;

VEMO_JSON_RECORD(RobotFloorStatus,
                 member("building", &RobotFloorStatus::building),
                 member("floor", &RobotFloorStatus::floor),
                 member("elevatorIdRobotIn", &RobotFloorStatus::elevatorIdRobotIn))
