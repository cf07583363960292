/*
 * Holds the tables that translate motion enumerations and move flags to and from JSON words. Each
 * enumeration has a list of number and word pairs, a table that adds the rule for unmatched input,
 * and a codec built from that table. The flag words stand apart: their table is exported for other
 * records to use.
 */
#include "features/motion_planner/motion_words.h"

#include "system/codec/json_record.h"

namespace mp = vemo::features::motion_planner;
using vemo::core::JsonFlagWord;
using vemo::core::JsonFlagWordTable;
using vemo::core::JsonWord;
using vemo::core::JsonWordRule;
using vemo::core::JsonWordTable;

namespace {

// Each entry is one bit and words combine: 0x12 is milestone (0x2) plus precise (0x10).
constexpr JsonFlagWord flagWordList[] = {
    {0x1, "appending"}, {0x2, "milestone"}, {0x4, "no_smooth"}, {0x8, "key_points"},
    {0x10, "precise"}, {0x20, "with_yaw"}, {0x40, "return_unreachable_directly"},
    {0x80, "key_points_with_oa"}, {0x200, "fail_retry_count"},
    {0x400, "find_path_ignoring_dynamic_obstacles"}};
// The numbers must equal the enumerator values in motion_words.h, here rear_door = 1.
constexpr JsonWord doorWords[] = {{0, "front_door"}, {1, "rear_door"}};
constexpr JsonWord yawWords[] = {{0, "face_to_front_door"}, {1, "face_to_rear_door"}};
constexpr JsonWord calcWords[] = {{0, "calc_pose_relation_with_point"}, {1, "calc_pose_relation_with_block"}};
constexpr JsonWord velocityWords[] = {{0, "monitored_by_localization_quality"}, {1, "not_monitored"}};
constexpr JsonWord dockWords[] = {{0, "dock"}, {1, "no_dock"}};
constexpr JsonWord relationWords[] = {
    {0, "unknown"}, {1, "in_elevator"}, {2, "close_to_elevator"}, {3, "out_of_elevator"}};
constexpr JsonWord movementWords[] = {{0, "Unknown"}, {1, "NoMove"}, {2, "RotateOnly"}, {3, "Any"}};

constexpr JsonWordTable doorTable(doorWords, JsonWordRule::strict);
constexpr JsonWordTable yawTable(yawWords, JsonWordRule::strict);
constexpr JsonWordTable calcTable(calcWords, JsonWordRule::strict);
constexpr JsonWordTable velocityTable(velocityWords, JsonWordRule::strict);
constexpr JsonWordTable dockTable(dockWords, JsonWordRule::strict);
// Only this table and the next tolerate unmatched words; both keep their unknown entry at 0.
constexpr JsonWordTable relationTable(relationWords, JsonWordRule::lenientTypeChecked);
constexpr JsonWordTable movementTable(movementWords, JsonWordRule::lenient);

} // namespace

namespace vemo::features::motion_planner {
// The extern declaration in the header gives this const external linkage; without that include it
// would be local to this source.
const JsonFlagWordTable moveOptionFlagWords(flagWordList);
} // namespace vemo::features::motion_planner

VEMO_JSON_CODEC_FROM_RULE(mp::ElevatorDoor, vemo::core::words(doorTable))
VEMO_JSON_CODEC_FROM_RULE(mp::ElevatorStoppingYaw, vemo::core::words(yawTable))
VEMO_JSON_CODEC_FROM_RULE(mp::PoseToElevatorCalcFlag, vemo::core::words(calcTable))
VEMO_JSON_CODEC_FROM_RULE(mp::VelocityControlFlag, vemo::core::words(velocityTable))
VEMO_JSON_CODEC_FROM_RULE(mp::DockOption, vemo::core::words(dockTable))
VEMO_JSON_CODEC_FROM_RULE(mp::PositionalRelationToElevator, vemo::core::words(relationTable))
VEMO_JSON_CODEC_FROM_RULE(mp::RecoverLocalizationMovement, vemo::core::words(movementTable))
