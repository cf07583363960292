// The motion-planner feature: sending the robot home, to points, by a
// direction or an angle, rotating it, recovering its localisation, driving it
// by velocity, planning paths, its motion strategy, elevators, visual tags,
// task dispatch and occupancy tests. Implemented per robot client; every
// operation blocks the calling thread until the robot answered. Moves return
// the handle of the action the robot started.
#pragma once

#include "core/detail/feature_impl.h"
#include "core/direction.h"
#include "core/location.h"
#include "core/pose.h"
#include "core/rectangle.h"
#include "core/rotation.h"
#include "core/visual_tag_pose.h"
#include "features/motion_planner/action_options.h"
#include "features/motion_planner/motion_words.h"
#include "features/motion_planner/move_options.h"
#include "features/motion_planner/path.h"
#include "features/motion_planner/remote_path_finder_resource.h"
#include "features/motion_planner/remote_path_finder_result.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The action handles live a layer up; only their names are needed here.
namespace vemo::actions {
class MoveAction;
class VelocityControlMoveAction;
} // namespace vemo::actions

namespace vemo::features::detail {

class MotionPlannerImpl : public core::detail::FeatureImpl {
public:
    using MoveAction = actions::MoveAction;
    using VelocityControlMoveAction = actions::VelocityControlMoveAction;
    using Path = motion_planner::Path;
    // Bits of the kinds of obstacle the robot looks for.
    using CheckOccupiedKinds = int32_t;

    ~MotionPlannerImpl() override = default;

    // "vemo.features.motion_planner", its description and version 0.0.0.
    std::string getId() override;
    std::string getDescription() override;
    core::FeatureVersion getVersion() override;

    virtual MoveAction goHome(const motion_planner::GoHomeOptions& options) = 0;
    virtual MoveAction moveTo(const core::Location& location, const motion_planner::MoveOptions& options) = 0;
    virtual MoveAction moveTo(const std::vector<core::Location>& locations,
                              const motion_planner::MoveOptions& options) = 0;
    virtual MoveAction moveBy(float theta, const motion_planner::MoveOptions& options) = 0;
    virtual MoveAction moveBy(const core::Direction& direction, const motion_planner::MoveOptions& options) = 0;
    virtual MoveAction moveBy(const core::Direction& direction) = 0;
    virtual MoveAction rotateTo(const core::Rotation& orientation,
                                const motion_planner::RotateActionOptions& options) = 0;
    virtual MoveAction rotateTo(const core::Rotation& orientation) = 0;
    virtual MoveAction rotate(const core::Rotation& rotation, const motion_planner::RotateActionOptions& options) = 0;
    virtual MoveAction rotate(const core::Rotation& rotation) = 0;
    virtual MoveAction recoverLocalization(const core::RectangleF& area,
                                           const motion_planner::RecoverLocalizationOptions& options) = 0;
    virtual MoveAction recoverLocalizationByDock() = 0;
    virtual VelocityControlMoveAction velocityControl(motion_planner::VelocityControlFlag flag) = 0;
    // The empty action when the robot runs none.
    virtual MoveAction getCurrentAction() = 0;
    virtual Path searchPath(const core::Location& target, int timeout) = 0;
    virtual motion_planner::RemotePathFinderResult searchPathByRemote(
        const core::Location& begin, const core::Location& end,
        const motion_planner::RemotePathFinderResource& resource) = 0;
    virtual bool cancelRemotePathFinder() = 0;
    virtual std::vector<std::string> enumSupportedMotionStrategies() = 0;
    // The motion strategy by its id; "default" reads back for none.
    virtual bool setPrivateConfig(const std::string& id) = 0;
    virtual std::string getPrivateConfig() = 0;
    virtual std::vector<std::string> getElevatorIdList() = 0;
    virtual std::vector<core::Pose> getElevatorSchedulingPoses(const std::string& elevatorId,
                                                               motion_planner::ElevatorDoor door) = 0;
    virtual motion_planner::PositionalRelationToElevator getPoseRelationToElevator(
        const std::string& elevatorId, motion_planner::PoseToElevatorCalcFlag flag) = 0;
    virtual MoveAction enterElevator(const std::string& elevatorId,
                                     const motion_planner::EnterElevatorActionOptions& options) = 0;
    virtual MoveAction enterElevator(const std::string& elevatorId) = 0;
    virtual MoveAction leaveElevator(const std::string& elevatorId, const core::Location& target,
                                     const motion_planner::LeaveElevatorActionOptions& options) = 0;
    virtual MoveAction leaveElevator(const std::string& elevatorId, const core::Location& target) = 0;
    virtual MoveAction moveToTag(const core::VisualTagPose& tagPose,
                                 const boost::optional<core::Pose>& targetPoseToTag) = 0;
    virtual MoveAction backupAfterMoveToTag(const motion_planner::BackFromTagOptions& options) = 0;
    virtual bool searchElevatorPath(const std::string& elevatorId, int timeout) = 0;
    // Start point, pass points and end point in this order; either end may be empty.
    virtual std::vector<core::Location> doTaskDispatch(boost::optional<core::Location>& startPoint,
                                                       std::vector<core::Location> passPoints,
                                                       boost::optional<core::Location>& endPoint) = 0;
    virtual bool checkOccupied(const core::Pose& pose, CheckOccupiedKinds kinds) = 0;
};

} // namespace vemo::features::detail
