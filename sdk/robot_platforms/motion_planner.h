// The public facade of the motion-planner feature: every call forwards to the
// feature implementation and blocks the calling thread as it does; moves return
// the handle of the action the robot started. SDK exceptions pass through.
#pragma once

#include "actions/move_action.h"
#include "actions/velocity_control_move_action.h"
#include "features/detail/motion_planner_impl.h"
#include "features/motion_planner/move_option_flag.h"
#include "robot_platforms/feature_facade.h"

namespace vemo::robot_platforms {

// Every call ends in impl(). The moveTo overloads with a bool first turn it into MoveOptions
// through appendingOptions and then join the overloads that take options, so a change to those
// covers both forms. velocityControl is the one virtual operation and the one that is not const.
class MotionPlanner : public FeatureFacade<features::detail::MotionPlannerImpl> {
public:
    using MoveAction = actions::MoveAction;
    using Path = features::motion_planner::Path;

    using FeatureFacade::FeatureFacade;
    // Virtual because a derived class may replace velocityControl and be deleted through a
    // MotionPlanner pointer. Declaring it also suppresses the implicit move operations, so moving
    // a planner copies it.
    virtual ~MotionPlanner() = default;

    MoveAction goHome(const features::motion_planner::GoHomeOptions& options) const
    {
        return impl()->goHome(options);
    }
    MoveAction moveTo(const core::Location& location, const features::motion_planner::MoveOptions& options) const
    {
        return impl()->moveTo(location, options);
    }
    // Default options, with only the appending flag when asked.
    MoveAction moveTo(const core::Location& location, bool appending) const
    {
        return moveTo(location, appendingOptions(appending));
    }
    // The whole list goes down in one call and one action comes back for it. An empty list is not
    // caught here; the implementation decides what it means.
    MoveAction moveTo(const std::vector<core::Location>& locations,
                      const features::motion_planner::MoveOptions& options) const
    {
        return impl()->moveTo(locations, options);
    }
    MoveAction moveTo(const std::vector<core::Location>& locations, bool appending) const
    {
        return moveTo(locations, appendingOptions(appending));
    }
    // An angle selects this overload and a core::Direction the next one. The angle form has no
    // variant without options.
    MoveAction moveBy(float theta, const features::motion_planner::MoveOptions& options) const
    {
        return impl()->moveBy(theta, options);
    }
    MoveAction moveBy(const core::Direction& direction, const features::motion_planner::MoveOptions& options) const
    {
        return impl()->moveBy(direction, options);
    }
    // Calls the implementation's own overload without options, so the defaults are chosen there
    // and not here. rotateTo, rotate, enterElevator and leaveElevator do the same in their short
    // forms.
    MoveAction moveBy(const core::Direction& direction) const { return impl()->moveBy(direction); }
    // Takes the orientation to end at, while rotate takes the turn to make. Both are
    // core::Rotation, so the compiler does not notice when one is used for the other.
    MoveAction rotateTo(const core::Rotation& orientation,
                        const features::motion_planner::RotateActionOptions& options) const
    {
        return impl()->rotateTo(orientation, options);
    }
    MoveAction rotateTo(const core::Rotation& orientation) const { return impl()->rotateTo(orientation); }
    MoveAction rotate(const core::Rotation& rotation,
                      const features::motion_planner::RotateActionOptions& options) const
    {
        return impl()->rotate(rotation, options);
    }
    MoveAction rotate(const core::Rotation& rotation) const { return impl()->rotate(rotation); }
    MoveAction recoverLocalization(const core::RectangleF& area,
                                   const features::motion_planner::RecoverLocalizationOptions& options) const
    {
        return impl()->recoverLocalization(area, options);
    }
    MoveAction recoverLocalizationByDock() const { return impl()->recoverLocalizationByDock(); }
    // Not const, so it cannot be called on a const planner, unlike the other operations. An
    // override must repeat this exact signature to take effect.
    virtual actions::VelocityControlMoveAction velocityControl(features::motion_planner::VelocityControlFlag flag)
    {
        return impl()->velocityControl(flag);
    }
    MoveAction getCurrentAction() const { return impl()->getCurrentAction(); }
    Path searchPath(const core::Location& target, int timeout) const { return impl()->searchPath(target, timeout); }
    std::vector<std::string> enumSupportedMotionStrategies() const { return impl()->enumSupportedMotionStrategies(); }
    // The configuration is a string here, while the calls of the same name on KaironCorePlatform
    // take and return a KaironPrivateConfig.
    bool setPrivateConfig(const std::string& id) const { return impl()->setPrivateConfig(id); }
    std::string getPrivateConfig() const { return impl()->getPrivateConfig(); }
    std::vector<std::string> getElevatorIdList() const { return impl()->getElevatorIdList(); }
    std::vector<core::Pose> getElevatorSchedulingPoses(const std::string& elevatorId,
                                                       features::motion_planner::ElevatorDoor door) const
    {
        return impl()->getElevatorSchedulingPoses(elevatorId, door);
    }
    features::motion_planner::PositionalRelationToElevator getPoseRelationToElevator(
        const std::string& elevatorId, features::motion_planner::PoseToElevatorCalcFlag flag) const
    {
        return impl()->getPoseRelationToElevator(elevatorId, flag);
    }
    MoveAction enterElevator(const std::string& elevatorId,
                             const features::motion_planner::EnterElevatorActionOptions& options) const
    {
        return impl()->enterElevator(elevatorId, options);
    }
    MoveAction enterElevator(const std::string& elevatorId) const { return impl()->enterElevator(elevatorId); }
    // Leaving needs a target location besides the elevator id; entering needs only the id.
    MoveAction leaveElevator(const std::string& elevatorId, const core::Location& target,
                             const features::motion_planner::LeaveElevatorActionOptions& options) const
    {
        return impl()->leaveElevator(elevatorId, target, options);
    }
    MoveAction leaveElevator(const std::string& elevatorId, const core::Location& target) const
    {
        return impl()->leaveElevator(elevatorId, target);
    }
    // An empty targetPoseToTag is passed on as it is, so the implementation settles what happens
    // without one.
    MoveAction moveToTag(const core::VisualTagPose& tagPose, const boost::optional<core::Pose>& targetPoseToTag) const
    {
        return impl()->moveToTag(tagPose, targetPoseToTag);
    }
    MoveAction backupAfterMoveToTag(const features::motion_planner::BackFromTagOptions& options) const
    {
        return impl()->backupAfterMoveToTag(options);
    }
    // Answers only a bool; unlike searchPath it hands no path back.
    bool searchElevatorPath(const std::string& elevatorId, int timeout) const
    {
        return impl()->searchElevatorPath(elevatorId, timeout);
    }
    // startPoint and endPoint are non-const references: the caller needs named optionals, even for
    // empty ones, and should not count on them staying unchanged. passPoints is taken by value and
    // moved on, so a caller that passes a named vector keeps its own, and one that moves it in
    // saves the copy.
    std::vector<core::Location> doTaskDispatch(boost::optional<core::Location>& startPoint,
                                               std::vector<core::Location> passPoints,
                                               boost::optional<core::Location>& endPoint) const
    {
        return impl()->doTaskDispatch(startPoint, std::move(passPoints), endPoint);
    }
    // The type of kinds belongs to the implementation class, so callers of this method depend on
    // that class's header too.
    bool checkOccupied(const core::Pose& pose, features::detail::MotionPlannerImpl::CheckOccupiedKinds kinds) const
    {
        return impl()->checkOccupied(pose, kinds);
    }

private:
    static features::motion_planner::MoveOptions appendingOptions(bool appending)
    {
        // The second value carries the flags: true gives MOVE_OPTION_APPENDING and false gives 0.
        // The first value is 0 in both cases. The braces fill MoveOptions by position, so a change
        // in the order of its leading members would break this line.
        return {0, appending ? features::motion_planner::MOVE_OPTION_APPENDING : 0};
    }
};

} // namespace vemo::robot_platforms
