// The options records of the elevator, rotate, relocalisation, go-home and
// back-from-tag moves, sent as request arguments. Plain values, any thread.
#pragma once

#include "core/visual_tag_pose.h"
#include "features/motion_planner/motion_words.h"
#include "features/motion_planner/move_options.h"
#include "features/system_resource/laser_scan.h"

#include <boost/optional.hpp>

#include <cstdint>

namespace vemo::features::motion_planner {

// An unset timeout differs from a timeout of 0. Door and yaw both start at the front door and are
// independent, so choosing rear_door leaves the yaw at face_to_front_door.
struct EnterElevatorActionOptions {
    boost::optional<int32_t> timeout_in_ms;
    ElevatorDoor elevator_door_flag = ElevatorDoor::front_door;
    ElevatorStoppingYaw elevator_stopping_yaw = ElevatorStoppingYaw::face_to_front_door;
    boost::optional<bool> use_conservative_mode;
    int32_t flags = 0;  // MoveOptionFlag bits
};

// The four timeouts are separate and start unset. The milestone switch starts true, so a caller
// has to turn it off explicitly.
struct LeaveElevatorActionOptions {
    boost::optional<int32_t> timeout_in_ms;
    boost::optional<int32_t> arrive_door_timeout_in_ms;
    boost::optional<int32_t> search_path_timeout_in_ms;
    boost::optional<int32_t> on_elevator_door_timeout_in_ms;
    ElevatorDoor elevator_door_flag = ElevatorDoor::front_door;
    bool if_need_reach_milestone = true;
    MoveOptions move_options;
};

// The two bools are plain and cannot be unset; they start as false.
struct RotateActionOptions {
    boost::optional<int32_t> timeout_in_ms;
    bool if_rotate_circumcircle_collide = false;
    bool wait_after_can_rotate = false;
};

// An unset movement is not the same as RecoverLocalizationMovement::Unknown, which counts as a set
// member.
struct RecoverLocalizationOptions {
    boost::optional<int32_t> max_recover_time;
    boost::optional<RecoverLocalizationMovement> recover_movement_type;
    boost::optional<system_resource::LaserScan> observation;
};

struct GoHomeOptions {
    DockOption flag = DockOption::dock;
    boost::optional<bool> back_to_landing;
    boost::optional<int32_t> charging_retry_count;

    // Needed because declaring the constructor below suppresses the implicit default one.
    GoHomeOptions() = default;
    // Sets both optionals whatever the values: GoHomeOptions(false, 0) holds a set false and a set
    // 0, not two unset members. The flag stays at dock.
    GoHomeOptions(bool backToLanding, int32_t chargingRetryCount)
        : back_to_landing(backToLanding), charging_retry_count(chargingRetryCount) {}
};

// Mode 0 is a real value, while distance, angle and tag pose start unset; a distance of 0 is a set
// one.
struct BackFromTagOptions {
    int32_t backup_mode = 0;  // the robot's backup modes
    boost::optional<float> backup_distance;
    boost::optional<float> back_up_angle;
    boost::optional<core::VisualTagPose> visual_tag_pose;
};

} // namespace vemo::features::motion_planner

// Stays outside the namespace, with full type names, like the matching records in
// action_options.cpp.
VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::EnterElevatorActionOptions)
VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::LeaveElevatorActionOptions)
VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::RotateActionOptions)
// Null when no member is set.
VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::RecoverLocalizationOptions)
VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::GoHomeOptions)
VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::BackFromTagOptions)
