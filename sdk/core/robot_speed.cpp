/*
 * Pairs the two JSON keys of a robot speed with its members.
 */
#include "core/robot_speed.h"

#include "system/codec/json_record.h"

VEMO_JSON_RECORD(vemo::core::RobotSpeed,
                 member("linearSpeed", &RobotSpeed::linearSpeed),
                 member("angularSpeed", &RobotSpeed::angularSpeed))
