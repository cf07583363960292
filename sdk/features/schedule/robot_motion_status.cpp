/*
 * Converts a neighbour's motion to JSON and back through one member table, with pose and
 * velocities flat beside the path points, not grouped in sub-objects.
 */
#include "features/schedule/robot_motion_status.h"

#include "system/codec/json_record.h"

using vemo::features::schedule::RobotMotionStatus;

VEMO_JSON_RECORD(RobotMotionStatus,
                 member("x", &RobotMotionStatus::x), member("y", &RobotMotionStatus::y),
                 member("yaw", &RobotMotionStatus::yaw), member("vx", &RobotMotionStatus::vx),
                 member("vy", &RobotMotionStatus::vy), member("omega", &RobotMotionStatus::omega),
                 member("path_points", &RobotMotionStatus::path_points))
