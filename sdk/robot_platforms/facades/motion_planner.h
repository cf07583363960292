// The public facade of the motion planner: moves, rotations, localisation
// recovery, velocity control, path search, motion strategies, elevators,
// visual tags, task dispatch and occupancy tests. A feature handle; copies
// share the feature. Every call blocks until the robot answered; on a handle
// without a motion planner it throws InvalidArgumentsException.
#pragma once

#include "actions/move_action.h"
#include "actions/velocity_control_move_action.h"
#include "core/feature.h"
#include "features/detail/motion_planner_impl.h"
#include "features/system_resource/kairon_private_config.h"

#include <boost/optional.hpp>

#include <string>
#include <vector>

namespace vemo::features {

class MotionPlanner : public core::Feature {
public:
    using MoveAction = actions::MoveAction;
    using Path = motion_planner::Path;

    MotionPlanner() = default;
    explicit MotionPlanner(boost::shared_ptr<core::detail::FeatureImpl> impl) : Feature(std::move(impl)) {}
    virtual ~MotionPlanner() = default;
    MotionPlanner(const MotionPlanner&) = default;
    MotionPlanner& operator=(const MotionPlanner&) = default;

    MoveAction goHome(const motion_planner::GoHomeOptions& options) const;
    MoveAction moveTo(const core::Location& location, const motion_planner::MoveOptions& options) const;
    // Mode 0, the appending flag or none, no optional member.
    MoveAction moveTo(const core::Location& location, bool appending) const;
    MoveAction moveTo(const std::vector<core::Location>& locations, const motion_planner::MoveOptions& options) const;
    MoveAction moveTo(const std::vector<core::Location>& locations, bool appending) const;
    MoveAction moveBy(float theta, const motion_planner::MoveOptions& options) const;
    MoveAction moveBy(const core::Direction& direction, const motion_planner::MoveOptions& options) const;
    MoveAction moveBy(const core::Direction& direction) const;
    MoveAction rotateTo(const core::Rotation& orientation, const motion_planner::RotateActionOptions& options) const;
    MoveAction rotateTo(const core::Rotation& orientation) const;
    MoveAction rotate(const core::Rotation& rotation, const motion_planner::RotateActionOptions& options) const;
    MoveAction rotate(const core::Rotation& rotation) const;
    MoveAction recoverLocalization(const core::RectangleF& area,
                                   const motion_planner::RecoverLocalizationOptions& options) const;
    MoveAction recoverLocalizationByDock() const;
    virtual actions::VelocityControlMoveAction velocityControl(motion_planner::VelocityControlFlag flag) const;
    MoveAction getCurrentAction() const;
    Path searchPath(const core::Location& target, int timeout) const;
    std::vector<std::string> enumSupportedMotionStrategies() const;
    // The motion strategy: only the record's id reaches the robot, and the
    // answer is the motion-strategy record of the robot's id ("default" for none).
    bool setPrivateConfig(const system_resource::KaironPrivateConfig& config) const;
    system_resource::KaironPrivateConfig getPrivateConfig() const;
    std::vector<std::string> getElevatorIdList() const;
    std::vector<core::Pose> getElevatorSchedulingPoses(const std::string& elevatorId,
                                                       motion_planner::ElevatorDoor door) const;
    motion_planner::PositionalRelationToElevator getPoseRelationToElevator(
        const std::string& elevatorId, motion_planner::PoseToElevatorCalcFlag flag) const;
    MoveAction enterElevator(const std::string& elevatorId,
                             const motion_planner::EnterElevatorActionOptions& options) const;
    MoveAction enterElevator(const std::string& elevatorId) const;
    MoveAction leaveElevator(const std::string& elevatorId, const core::Location& target,
                             const motion_planner::LeaveElevatorActionOptions& options) const;
    MoveAction leaveElevator(const std::string& elevatorId, const core::Location& target) const;
    MoveAction moveToTag(const core::VisualTagPose& tagPose, const boost::optional<core::Pose>& targetPoseToTag) const;
    MoveAction backupAfterMoveToTag(const motion_planner::BackFromTagOptions& options) const;
    bool searchElevatorPath(const std::string& elevatorId, int timeout) const;
    std::vector<core::Location> doTaskDispatch(boost::optional<core::Location>& startPoint,
                                               std::vector<core::Location> passPoints,
                                               boost::optional<core::Location>& endPoint) const;
    bool checkOccupied(const core::Pose& pose, detail::MotionPlannerImpl::CheckOccupiedKinds kinds) const;
};

} // namespace vemo::features
