/*
 * Maps a started move's description to JSON under its own field names; the timestamp alone goes
 * through a converter, timestampAsUInt.
 */
#include "robot_platforms/detail/objects/move_action_info.h"

#include "system/codec/json_record.h"

using vemo::robot_platforms::detail::objects::MoveActionInfo;

VEMO_JSON_RECORD(MoveActionInfo,
                 member("timestamp", &MoveActionInfo::timestamp, timestampAsUInt),
                 member("id", &MoveActionInfo::id),
                 member("action_name", &MoveActionInfo::action_name),
                 member("action_type", &MoveActionInfo::action_type))
