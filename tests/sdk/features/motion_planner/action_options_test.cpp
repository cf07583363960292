/*
 * Checks how motion options and their enum words are turned into JSON and back. Most cases sit in
 * one table: a type's round trip decodes the input text and encodes the result, so the expected
 * text shows both what was accepted and which defaults were filled in. The second test starts from
 * C++ values instead, to reach flag bits and enum values that have no word.
 */
#include "features/motion_planner/action_options.h"
#include "features/motion_planner/move_options_json.h"
#include "features/sweep_motion_options.h"
#include "robot_platforms/detail/objects/move_action_info.h"

#include "sdk/core/value_case_table.h"

namespace vemo::features::motion_planner {
namespace {

using namespace pilotdeck::test;

// A macro and not a constant, because the table joins it to neighbouring string literals, which
// the compiler does only with literals.
#define DEFAULT_MOVE R"({"flags":[],"mode":0})"

// Optional fields are mostly lenient: a value of the wrong type leaves the field unset, as with
// speed_ratio "x" or a back_to_landing of 1. Numbers must fit: 2.0 becomes the retry count 2 and
// 1500.0 the timeout 1500, but 1500.5 is dropped. Yaw is stricter: null reads as 0.0, while the
// string "1" is refused.
TEST(MotionOptions, decode_and_encode_by_their_key_tables) {
    // Without a given mode, the flags decide it: key_points gives 1, key_points together with
    // key_points_with_oa gives 2, and anything else 0. A mode in the input wins, even 0 beside
    // key_points. Unknown words differ by type: an unknown door word is refused, whereas an
    // unknown movement or elevator relation becomes that type's own unknown word. Words are
    // case-sensitive, so "rotateonly" is unknown.
    runValueCases({
        {"key points give mode 1", roundTrip<MoveOptions>, R"({"flags":["key_points"]})",
         R"({"flags":["key_points"],"mode":1})"},
        {"key points with oa give mode 2", roundTrip<MoveOptions>, R"({"flags":["key_points","key_points_with_oa"]})",
         R"({"flags":["key_points","key_points_with_oa"],"mode":2})"},
        {"oa alone keeps mode 0", roundTrip<MoveOptions>, R"({"flags":["key_points_with_oa"]})",
         R"({"flags":["key_points_with_oa"],"mode":0})"},
        {"given mode wins", roundTrip<MoveOptions>, R"({"mode":0,"flags":["key_points"]})",
         R"({"flags":["key_points"],"mode":0})"},
        {"flags as a string read as none", roundTrip<MoveOptions>, R"({"flags":"appending"})", DEFAULT_MOVE},
        {"unknown flag elements skipped", roundTrip<MoveOptions>, R"({"flags":["appending",3,"zz"]})",
         R"({"flags":["appending"],"mode":0})"},
        {"optional values by their fit", roundTrip<MoveOptions>,
         R"({"speed_ratio":"x","fail_retry_count":2.0,"yaw":null,"acceptable_precision":0.5})",
         R"({"flags":[],"mode":0,"fail_retry_count":2,"yaw":0.0,"acceptable_precision":0.5})"},
        {"yaw as a string", roundTrip<MoveOptions>, R"({"yaw":"1"})", "!convertible to double"},
        {"whole timeout", roundTrip<RotateActionOptions>, R"({"timeout_in_ms":1500.0})",
         R"({"timeout_in_ms":1500,"if_rotate_circumcircle_collide":false,"wait_after_can_rotate":false})"},
        {"fractional timeout stays unset", roundTrip<RotateActionOptions>,
         R"({"timeout_in_ms":1500.5,"wait_after_can_rotate":1})",
         R"({"if_rotate_circumcircle_collide":false,"wait_after_can_rotate":false})"},
        {"leave defaults", roundTrip<LeaveElevatorActionOptions>, R"({"if_need_reach_milestone":0})",
         R"({"elevator_door_flag":"front_door","if_need_reach_milestone":true,"move_options":)" DEFAULT_MOVE "}"},
        {"unknown door word", roundTrip<LeaveElevatorActionOptions>, R"({"elevator_door_flag":"side"})", "!value"},
        {"enter elevator", roundTrip<EnterElevatorActionOptions>,
         R"({"use_conservative_mode":true,"elevator_stopping_yaw":"face_to_rear_door","flags":["precise"]})",
         R"({"use_conservative_mode":true,"elevator_door_flag":"front_door",
             "elevator_stopping_yaw":"face_to_rear_door","flags":["precise"]})"},
        {"recover with nothing set is null", roundTrip<RecoverLocalizationOptions>, "{}", "null"},
        {"recover movement lower case is unknown", roundTrip<RecoverLocalizationOptions>,
         R"({"recover_movement_type":"rotateonly","max_recover_time":"5"})", R"({"recover_movement_type":"Unknown"})"},
        {"go home", roundTrip<GoHomeOptions>, R"({"flag":"no_dock","back_to_landing":1,"charging_retry_count":3})",
         R"({"flag":"no_dock","charging_retry_count":3})"},
        {"back from tag", roundTrip<BackFromTagOptions>, R"({"backup_distance":"1","back_up_angle":0.5,"visual_tag_pose":{"tagIds":[1]}})",
         R"({"backup_mode":0,"back_up_angle":0.5,"visual_tag_pose":{"tagIds":[1],
             "pose":{"x":0.0,"y":0.0,"z":0.0,"yaw":0.0,"pitch":0.0,"roll":0.0}}})"},
        {"sweep options", roundTrip<SweepMotionOptions>, R"({"region_ids":[1,2],"spacing":0.25})",
         R"({"region_ids":[1,2],"spacing":0.25})"},
        {"move action", roundTrip<robot_platforms::detail::objects::MoveActionInfo>,
         R"({"timestamp":7,"id":3,"action_name":"MoveAction","action_type":1})",
         R"({"timestamp":7,"id":3,"action_name":"MoveAction","action_type":1})"},
        {"relation word", roundTrip<PositionalRelationToElevator>, R"("in_elevator")", R"("in_elevator")"},
        {"relation unknown word", roundTrip<PositionalRelationToElevator>, R"("inside")", R"("unknown")"},
        {"relation number", roundTrip<PositionalRelationToElevator>, "1", "!value"},
    });
}

TEST(MotionWords, encode_strictly_and_flags_drop_bits_without_words) {
    MoveOptions options;
    // 0x100 has no word, so encoding gives two words for three bits.
    options.flags = 0x1 | 0x100 | 0x400;
    const Json::Value json = core::toJson(options);
    EXPECT_EQ(compactJson(R"(["appending","find_path_ignoring_dynamic_obstacles"])"), compactJson(json["flags"]));
    // 0x501 went in and 0x401 comes back: the bit without a word is lost in the round trip, and no
    // error reports it.
    EXPECT_EQ(0x401, core::fromJson<MoveOptions>(json).flags);
    EXPECT_EQ(Json::Value("not_monitored"), core::toJson(VelocityControlFlag::not_monitored));
    // This enum has no word to fall back on, so a value outside its table throws.
    EXPECT_THROW(core::toJson(static_cast<VelocityControlFlag>(2)), std::invalid_argument);
    // These two enums do have a fallback word, written "unknown" in one and "Unknown" in the
    // other. The spelling is part of the format, so the two must not be unified.
    EXPECT_EQ(Json::Value("unknown"), core::toJson(static_cast<PositionalRelationToElevator>(9)));
    EXPECT_EQ(Json::Value("Unknown"), core::toJson(static_cast<RecoverLocalizationMovement>(9)));
    // The first argument selects docking, so true gives DockOption::dock; the second sets the
    // retry count, which is why it can be dereferenced below.
    const GoHomeOptions home(true, 4);
    EXPECT_EQ(DockOption::dock, home.flag);
    EXPECT_EQ(4, *home.charging_retry_count);
}

} // namespace
} // namespace vemo::features::motion_planner
