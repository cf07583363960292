// The word enumerations of motion requests and replies (elevator doors and
// yaws, docking, velocity control, relocalisation movement), each a JSON
// string. Plain values, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>

namespace vemo::features::motion_planner {

enum class ElevatorDoor : int32_t { front_door = 0, rear_door = 1 };
enum class ElevatorStoppingYaw : int32_t { face_to_front_door = 0, face_to_rear_door = 1 };
enum class PoseToElevatorCalcFlag : int32_t { calc_pose_relation_with_point = 0, calc_pose_relation_with_block = 1 };
enum class VelocityControlFlag : int32_t { monitored_by_localization_quality = 0, not_monitored = 1 };
enum class DockOption : int32_t { dock = 0, no_dock = 1 };
enum class PositionalRelationToElevator : int32_t {
    unknown = 0, in_elevator = 1, close_to_elevator = 2, out_of_elevator = 3
};
enum class RecoverLocalizationMovement : int32_t { Unknown = 0, NoMove = 1, RotateOnly = 2, Any = 3 };

} // namespace vemo::features::motion_planner

// Strict: a value or word outside the table throws std::invalid_argument("value").
VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::ElevatorDoor)
VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::ElevatorStoppingYaw)
VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::PoseToElevatorCalcFlag)
VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::VelocityControlFlag)
VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::DockOption)
// Unknown words read as unknown; a non-string throws.
VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::PositionalRelationToElevator)
// Never throws: unknown reads and writes as "Unknown".
VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::RecoverLocalizationMovement)

namespace vemo::core {
class JsonFlagWordTable;
}

namespace vemo::features::motion_planner {
// The words of the MoveOptionFlag bits; bit 0x100 has none.
extern const core::JsonFlagWordTable moveOptionFlagWords;
} // namespace vemo::features::motion_planner
