/*
 * Forwards each call of the motion-planner facade to the implementation that typedImpl finds
 * behind the handle, testing the handle's kind at every call. Most methods pass their arguments on
 * untouched. The work done here lies in two places: the moveTo overloads with a bool build a
 * MoveOptions through appendingOptions, and the private-config pair converts between a full record
 * and the bare id the implementation deals in.
 */
#include "robot_platforms/facades/motion_planner.h"

#include "features/motion_planner/move_option_flag.h"
#include "robot_platforms/detail/typed_impl.h"

namespace vemo::features {

using robot_platforms::detail::typedImpl;
using PlannerImpl = detail::MotionPlannerImpl;
namespace mp = motion_planner;
using core::Location;

namespace {

// Shared by both bool overloads of moveTo, so that one location and a list of them read the flag
// alike. True gives MoveOptions(0, MOVE_OPTION_APPENDING), false gives MoveOptions(0, 0).
mp::MoveOptions appendingOptions(bool appending)
{
    return mp::MoveOptions(0, appending ? mp::MOVE_OPTION_APPENDING : 0);
}

} // namespace

MotionPlanner::MoveAction MotionPlanner::goHome(const mp::GoHomeOptions& options) const
{
    return typedImpl<PlannerImpl>(*this)->goHome(options);
}

MotionPlanner::MoveAction MotionPlanner::moveTo(const Location& location, const mp::MoveOptions& options) const
{
    return typedImpl<PlannerImpl>(*this)->moveTo(location, options);
}

// Calls the implementation's options form directly, so it behaves as moveTo with the options
// appendingOptions builds. A caller who needs any other flag or setting has to use the MoveOptions
// overload.
MotionPlanner::MoveAction MotionPlanner::moveTo(const Location& location, bool appending) const
{
    return typedImpl<PlannerImpl>(*this)->moveTo(location, appendingOptions(appending));
}

MotionPlanner::MoveAction MotionPlanner::moveTo(const std::vector<Location>& locations,
                                                const mp::MoveOptions& options) const
{
    return typedImpl<PlannerImpl>(*this)->moveTo(locations, options);
}

MotionPlanner::MoveAction MotionPlanner::moveTo(const std::vector<Location>& locations, bool appending) const
{
    return typedImpl<PlannerImpl>(*this)->moveTo(locations, appendingOptions(appending));
}

// The angle form takes options in every case; only the Direction form has an overload without
// them.
MotionPlanner::MoveAction MotionPlanner::moveBy(float theta, const mp::MoveOptions& options) const
{
    return typedImpl<PlannerImpl>(*this)->moveBy(theta, options);
}

MotionPlanner::MoveAction MotionPlanner::moveBy(const core::Direction& direction, const mp::MoveOptions& options) const
{
    return typedImpl<PlannerImpl>(*this)->moveBy(direction, options);
}

// No default options are made up here: the implementation's own overload without options is
// called, so what applies in their absence is decided there. The short forms of rotateTo, rotate,
// enterElevator and leaveElevator work the same way.
MotionPlanner::MoveAction MotionPlanner::moveBy(const core::Direction& direction) const
{
    return typedImpl<PlannerImpl>(*this)->moveBy(direction);
}

MotionPlanner::MoveAction MotionPlanner::rotateTo(const core::Rotation& orientation,
                                                  const mp::RotateActionOptions& options) const
{
    return typedImpl<PlannerImpl>(*this)->rotateTo(orientation, options);
}

MotionPlanner::MoveAction MotionPlanner::rotateTo(const core::Rotation& orientation) const
{
    return typedImpl<PlannerImpl>(*this)->rotateTo(orientation);
}

MotionPlanner::MoveAction MotionPlanner::rotate(const core::Rotation& rotation,
                                                const mp::RotateActionOptions& options) const
{
    return typedImpl<PlannerImpl>(*this)->rotate(rotation, options);
}

MotionPlanner::MoveAction MotionPlanner::rotate(const core::Rotation& rotation) const
{
    return typedImpl<PlannerImpl>(*this)->rotate(rotation);
}

MotionPlanner::MoveAction MotionPlanner::recoverLocalization(const core::RectangleF& area,
                                                             const mp::RecoverLocalizationOptions& options) const
{
    return typedImpl<PlannerImpl>(*this)->recoverLocalization(area, options);
}

MotionPlanner::MoveAction MotionPlanner::recoverLocalizationByDock() const
{
    return typedImpl<PlannerImpl>(*this)->recoverLocalizationByDock();
}

// Declared virtual in the header, unlike the other calls, so a derived facade can replace it. It
// also returns its own action type instead of MoveAction.
actions::VelocityControlMoveAction MotionPlanner::velocityControl(mp::VelocityControlFlag flag) const
{
    return typedImpl<PlannerImpl>(*this)->velocityControl(flag);
}

MotionPlanner::MoveAction MotionPlanner::getCurrentAction() const
{
    return typedImpl<PlannerImpl>(*this)->getCurrentAction();
}

MotionPlanner::Path MotionPlanner::searchPath(const Location& target, int timeout) const
{
    return typedImpl<PlannerImpl>(*this)->searchPath(target, timeout);
}

std::vector<std::string> MotionPlanner::enumSupportedMotionStrategies() const
{
    return typedImpl<PlannerImpl>(*this)->enumSupportedMotionStrategies();
}

// Whatever else the record carries is dropped without notice: two configs with the same id but
// different JSON content make the same request.
bool MotionPlanner::setPrivateConfig(const system_resource::KaironPrivateConfig& config) const
{
    return typedImpl<PlannerImpl>(*this)->setPrivateConfig(config.id);
}

system_resource::KaironPrivateConfig MotionPlanner::getPrivateConfig() const
{
    // Only the middle member comes from the robot. The first is the fixed motion-strategy constant
    // and the last a null Json::Value, so content a caller once put in a record given to
    // setPrivateConfig does not come back here.
    return {system_resource::motionStrategyConfig, typedImpl<PlannerImpl>(*this)->getPrivateConfig(), Json::Value()};
}

std::vector<std::string> MotionPlanner::getElevatorIdList() const
{
    return typedImpl<PlannerImpl>(*this)->getElevatorIdList();
}

std::vector<core::Pose> MotionPlanner::getElevatorSchedulingPoses(const std::string& elevatorId,
                                                                  mp::ElevatorDoor door) const
{
    return typedImpl<PlannerImpl>(*this)->getElevatorSchedulingPoses(elevatorId, door);
}

mp::PositionalRelationToElevator MotionPlanner::getPoseRelationToElevator(const std::string& elevatorId,
                                                                          mp::PoseToElevatorCalcFlag flag) const
{
    return typedImpl<PlannerImpl>(*this)->getPoseRelationToElevator(elevatorId, flag);
}

MotionPlanner::MoveAction MotionPlanner::enterElevator(const std::string& elevatorId,
                                                       const mp::EnterElevatorActionOptions& options) const
{
    return typedImpl<PlannerImpl>(*this)->enterElevator(elevatorId, options);
}

MotionPlanner::MoveAction MotionPlanner::enterElevator(const std::string& elevatorId) const
{
    return typedImpl<PlannerImpl>(*this)->enterElevator(elevatorId);
}

MotionPlanner::MoveAction MotionPlanner::leaveElevator(const std::string& elevatorId, const Location& target,
                                                       const mp::LeaveElevatorActionOptions& options) const
{
    return typedImpl<PlannerImpl>(*this)->leaveElevator(elevatorId, target, options);
}

MotionPlanner::MoveAction MotionPlanner::leaveElevator(const std::string& elevatorId, const Location& target) const
{
    return typedImpl<PlannerImpl>(*this)->leaveElevator(elevatorId, target);
}

// targetPoseToTag is handed over even when it is unset; no pose is substituted here, so the
// implementation sees the difference between none and a given one.
MotionPlanner::MoveAction MotionPlanner::moveToTag(const core::VisualTagPose& tagPose,
                                                   const boost::optional<core::Pose>& targetPoseToTag) const
{
    return typedImpl<PlannerImpl>(*this)->moveToTag(tagPose, targetPoseToTag);
}

MotionPlanner::MoveAction MotionPlanner::backupAfterMoveToTag(const mp::BackFromTagOptions& options) const
{
    return typedImpl<PlannerImpl>(*this)->backupAfterMoveToTag(options);
}

// Reports only a bool; searchPath is the call that returns a Path.
bool MotionPlanner::searchElevatorPath(const std::string& elevatorId, int timeout) const
{
    return typedImpl<PlannerImpl>(*this)->searchElevatorPath(elevatorId, timeout);
}

// startPoint and endPoint are non-const references passed straight through, so the caller must
// supply real optional variables, even for an empty one, and must allow for their being changed by
// the call.
std::vector<Location> MotionPlanner::doTaskDispatch(boost::optional<Location>& startPoint,
                                                    std::vector<Location> passPoints,
                                                    boost::optional<Location>& endPoint) const
{
    // passPoints is this method's own copy, so moving from it saves a second copy and leaves the
    // caller's vector as it was.
    return typedImpl<PlannerImpl>(*this)->doTaskDispatch(startPoint, std::move(passPoints), endPoint);
}

// The type of kinds belongs to the implementation class, so a change to it there changes this
// public signature too.
bool MotionPlanner::checkOccupied(const core::Pose& pose, PlannerImpl::CheckOccupiedKinds kinds) const
{
    return typedImpl<PlannerImpl>(*this)->checkOccupied(pose, kinds);
}

} // namespace vemo::features
