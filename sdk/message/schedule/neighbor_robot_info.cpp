/*
 * Encodes one neighbouring robot as an object. The timestamp goes as text, which spares it the
 * rounding of JSON readers that hold numbers as doubles.
 */
#include "message/schedule/neighbor_robot_info.h"

#include "system/codec/json_record.h"

using vemo::message::schedule::NeighborRobotInfo;

VEMO_JSON_RECORD(NeighborRobotInfo,
                 member("device_id", &NeighborRobotInfo::device_id),
                 member("pose", &NeighborRobotInfo::pose),
                 member("robot_size", &NeighborRobotInfo::robot_size),
                 member("timestamp", &NeighborRobotInfo::timestamp))
