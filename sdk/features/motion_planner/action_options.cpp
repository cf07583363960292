/*
 * Gives the JSON form of the six motion option records. Each entry ties a key to a member pointer,
 * so reordering the struct's fields does not affect the mapping, but changing a key string changes
 * the JSON exchanged. Enumerations use the word codecs of motion_words.h, and the nested move
 * options and laser scan use codecs of their own. Some entries add a rule about which values or
 * which presence they accept.
 */
#include "features/motion_planner/action_options.h"

#include "system/codec/json_value_rules.h"
#include "features/motion_planner/move_options_json.h"
#include "features/system_resource/laser_scan_json.h"

using namespace vemo::features::motion_planner;

// whenPresent() is put on plain members that have a default in the struct, such as the door or the
// dock flag, while wheneverPresent is used on optional ones. boolOnly guards the plain bools. The
// flags member is an integer in C++ but is expressed through moveOptionFlagWords: 0x21 is 0x1 and
// 0x20, so it stands for appending and with_yaw. A new bit therefore needs a word in that table as
// well.
VEMO_JSON_RECORD(EnterElevatorActionOptions,
                 member("timeout_in_ms", &EnterElevatorActionOptions::timeout_in_ms),
                 member("use_conservative_mode", &EnterElevatorActionOptions::use_conservative_mode),
                 member("elevator_door_flag", &EnterElevatorActionOptions::elevator_door_flag).whenPresent(),
                 member("elevator_stopping_yaw", &EnterElevatorActionOptions::elevator_stopping_yaw).whenPresent(),
                 member("flags", &EnterElevatorActionOptions::flags, flagWords(moveOptionFlagWords)).whenPresent())

VEMO_JSON_RECORD(LeaveElevatorActionOptions,
                 member("timeout_in_ms", &LeaveElevatorActionOptions::timeout_in_ms),
                 member("arrive_door_timeout_in_ms", &LeaveElevatorActionOptions::arrive_door_timeout_in_ms),
                 member("search_path_timeout_in_ms", &LeaveElevatorActionOptions::search_path_timeout_in_ms),
                 member("on_elevator_door_timeout_in_ms", &LeaveElevatorActionOptions::on_elevator_door_timeout_in_ms),
                 member("elevator_door_flag", &LeaveElevatorActionOptions::elevator_door_flag).whenPresent(),
                 member("if_need_reach_milestone", &LeaveElevatorActionOptions::if_need_reach_milestone, boolOnly),
                 member("move_options", &LeaveElevatorActionOptions::move_options))

VEMO_JSON_RECORD(RotateActionOptions,
                 member("timeout_in_ms", &RotateActionOptions::timeout_in_ms),
                 member("if_rotate_circumcircle_collide", &RotateActionOptions::if_rotate_circumcircle_collide, boolOnly),
                 member("wait_after_can_rotate", &RotateActionOptions::wait_after_can_rotate, boolOnly))

VEMO_JSON_RECORD(RecoverLocalizationOptions,
                 member("max_recover_time", &RecoverLocalizationOptions::max_recover_time, intIfNumber),
                 member("recover_movement_type", &RecoverLocalizationOptions::recover_movement_type, wheneverPresent),
                 member("observation", &RecoverLocalizationOptions::observation, wheneverPresent))

VEMO_JSON_RECORD(GoHomeOptions,
                 member("flag", &GoHomeOptions::flag).whenPresent(),
                 member("back_to_landing", &GoHomeOptions::back_to_landing),
                 member("charging_retry_count", &GoHomeOptions::charging_retry_count))

VEMO_JSON_RECORD(BackFromTagOptions,
                 member("backup_mode", &BackFromTagOptions::backup_mode),
                 member("backup_distance", &BackFromTagOptions::backup_distance, numberOnly),
                 member("visual_tag_pose", &BackFromTagOptions::visual_tag_pose, wheneverPresent),
                 member("back_up_angle", &BackFromTagOptions::back_up_angle, wheneverPresent))
