/*
 * Turns typed motion calls into rows of a command table. Every client method here does one thing:
 * it hands sendRow the row of its own name, the callback and the arguments in the order the caller
 * gave them, so results and failures are not handled at this level. The three functions at the top
 * build JSON argument objects whose layout differs from a plain list of the parameters. No method
 * keeps an action id or other state between calls, so a caller that wants to follow, pause or
 * cancel an action has to supply its id each time.
 */
#include "robot_platforms/detail/kairon_action_commands.h"

#include "core/action_status.h"
#include "core/direction.h"
#include "core/rotation.h"
#include "core/visual_tag_pose.h"
#include "features/location_provider/map_json.h"
#include "features/motion_planner/action_options.h"
#include "features/motion_planner/move_options_json.h"
#include "features/motion_planner/path_json.h"
#include "features/motion_planner/remote_path_finder_resource.h"
#include "features/motion_planner/remote_path_finder_result.h"
#include "message/schedule/neighbor_robot_info.h"
#include "robot_platforms/detail/kairon_command_args.h"
#include "robot_platforms/detail/kairon_row_client_calls.h"
#include "robot_platforms/detail/objects/move_action_info.h"

namespace vemo::robot_platforms::detail {

namespace action_rows = action_commands;
namespace mp = features::motion_planner;
using objects::MoveActionInfo;

// Defined through a namespace alias, so the signature has to match a declaration already present
// in action_commands; changing it here alone does not compile.
Json::Value action_rows::moveToArgs(const PointList& points, const mp::MoveOptions& options)
{
    Json::Value args = argsObject("points", points, "options", options);
    // The yaw is written at the top level, beside the options. When it is unset the key is left
    // out altogether, which a receiver can tell apart from a yaw of 0.
    if (options.yaw)
        args["yaw"] = *options.yaw;
    return args;
}

Json::Value action_rows::rotationArgs(const core::Rotation& rotation, const mp::RotateActionOptions& options)
{
    // Only the yaw of the rotation is sent, as a bare number under "angle" and not as a nested
    // object.
    return argsObject("angle", rotation.yaw, "options", options);
}

Json::Value action_rows::searchPathByRemoteArgs(const Location& begin, const Location& end,
                                         const mp::RemotePathFinderResource& resource)
{
    // Two of the resource's members go out under other names: map_pose becomes "eyeshot_map_pose",
    // while eyeshot_map keeps its own.
    Json::Value args = argsObject("begin", begin, "end", end, "eyeshot_map", resource.eyeshot_map,
                                  "eyeshot_map_pose", resource.map_pose);
    // Sends the same pose under a second key. The lookup has to follow the call that fills
    // "eyeshot_map_pose" and use the same spelling, because a non-const Json::Value lookup of a
    // missing key quietly inserts null.
    args["robot_pose"] = args["eyeshot_map_pose"];
    args["map_is_update"] = resource.map_is_update;
    return args;
}

void KaironRowClient::getActionStage(ActionId id, KaironCallback<std::string> callback)
{
    // The row needs its namespace: inside this member function the bare name would find the method
    // itself. The callback is moved into sendRow, so it must not be touched afterwards. Both
    // points hold for the methods below.
    sendRow(action_rows::getActionStage, std::move(callback), id);
}

void KaironRowClient::getRemainingPath(ActionId id, KaironCallback<mp::Path> callback)
{
    sendRow(action_rows::getRemainingPath, std::move(callback), id);
}

void KaironRowClient::getRemainingMilestones(ActionId id, KaironCallback<mp::Path> callback)
{
    // Shares the Path result type with getRemainingPath, so the row name alone tells the two
    // requests apart and a mix-up would still compile.
    sendRow(action_rows::getRemainingMilestones, std::move(callback), id);
}

void KaironRowClient::getActionReason(ActionId id, KaironCallback<std::string> callback)
{
    sendRow(action_rows::getActionReason, std::move(callback), id);
}

void KaironRowClient::getActionRuntime(ActionId id, KaironCallback<int> callback)
{
    sendRow(action_rows::getActionRuntime, std::move(callback), id);
}

void KaironRowClient::getSweepTimeById(ActionId id, KaironCallback<int> callback)
{
    // Delivers a whole number, whereas the area query that follows delivers a float; the callback
    // type has to fit the row's result.
    sendRow(action_rows::getSweepTimeById, std::move(callback), id);
}

void KaironRowClient::getSweepAreaById(ActionId id, KaironCallback<float> callback)
{
    sendRow(action_rows::getSweepAreaById, std::move(callback), id);
}

void KaironRowClient::sweepSpot(const Location& point, KaironCallback<MoveActionInfo> callback)
{
    sendRow(action_rows::sweepSpot, std::move(callback), point);
}

void KaironRowClient::moveTo(const PointList& points, const mp::MoveOptions& options,
                             KaironCallback<MoveActionInfo> callback)
{
    // Takes the points as a list, so a single target is passed as a list of one. An empty list is
    // not filtered out here.
    sendRow(action_rows::moveTo, std::move(callback), points, options);
}

void KaironRowClient::moveBy(const core::Direction& direction, const mp::MoveOptions& options,
                             KaironCallback<MoveActionInfo> callback)
{
    sendRow(action_rows::moveBy, std::move(callback), direction, options);
}

void KaironRowClient::moveByTheta(float theta, const mp::MoveOptions& options, KaironCallback<MoveActionInfo> callback)
{
    // The angle goes out as given, with no conversion or wrapping into a range at this level.
    sendRow(action_rows::moveByTheta, std::move(callback), theta, options);
}

void KaironRowClient::rotateTo(const core::Rotation& rotation, const mp::RotateActionOptions& options,
                               KaironCallback<MoveActionInfo> callback)
{
    // Has the same parameters as rotate below, so only the row separates the two commands;
    // swapping the rows would compile and send the other command.
    sendRow(action_rows::rotateTo, std::move(callback), rotation, options);
}

void KaironRowClient::rotate(const core::Rotation& rotation, const mp::RotateActionOptions& options,
                             KaironCallback<MoveActionInfo> callback)
{
    sendRow(action_rows::rotate, std::move(callback), rotation, options);
}

void KaironRowClient::getElevatorIdList(KaironCallback<std::vector<std::string>> callback)
{
    sendRow(action_rows::getElevatorIdList, std::move(callback));
}

void KaironRowClient::getElevatorSchedulingPoses(const std::string& elevatorId, mp::ElevatorDoor door,
                                                 KaironCallback<std::vector<Pose>> callback)
{
    sendRow(action_rows::getElevatorSchedulingPoses, std::move(callback), elevatorId, door);
}

void KaironRowClient::getPoseRelationToElevator(const std::string& elevatorId, mp::PoseToElevatorCalcFlag flag,
                                                KaironCallback<mp::PositionalRelationToElevator> callback)
{
    // The flag is forwarded next to the elevator id, and the answer is a relation value, not a
    // pose.
    sendRow(action_rows::getPoseRelationToElevator, std::move(callback), elevatorId, flag);
}

void KaironRowClient::enterElevator(const std::string& elevatorId, const mp::EnterElevatorActionOptions& options,
                                    KaironCallback<MoveActionInfo> callback)
{
    sendRow(action_rows::enterElevator, std::move(callback), elevatorId, options);
}

void KaironRowClient::leaveElevator(const std::string& elevatorId, const Location& target,
                                    const mp::LeaveElevatorActionOptions& options,
                                    KaironCallback<MoveActionInfo> callback)
{
    // The target sits between the elevator id and the options, and this order must be kept when
    // the call is edited.
    sendRow(action_rows::leaveElevator, std::move(callback), elevatorId, target, options);
}

void KaironRowClient::searchElevatorPath(const std::string& elevatorId, int timeout, KaironCallback<bool> callback)
{
    // The callback gets a bool and not a Path, unlike searchPath. The timeout is passed on
    // unchanged, with no range check or unit conversion.
    sendRow(action_rows::searchElevatorPath, std::move(callback), elevatorId, timeout);
}

void KaironRowClient::checkOccupied(const Pose& pose, int kinds, KaironCallback<bool> callback)
{
    // The kinds value is a plain int, so the compiler does not check it against any enumeration
    // and it is forwarded as it stands.
    sendRow(action_rows::checkOccupied, std::move(callback), pose, kinds);
}

void KaironRowClient::recoverLocalization(const RectangleF& area, const mp::RecoverLocalizationOptions& options,
                                          KaironCallback<MoveActionInfo> callback)
{
    sendRow(action_rows::recoverLocalization, std::move(callback), area, options);
}

void KaironRowClient::recoverLocalizationByDock(KaironCallback<MoveActionInfo> callback)
{
    // Needs neither an area nor options, in contrast to recoverLocalization, but reports through
    // the same MoveActionInfo type.
    sendRow(action_rows::recoverLocalizationByDock, std::move(callback));
}

void KaironRowClient::velocityControl(mp::VelocityControlFlag flag, KaironCallback<MoveActionInfo> callback)
{
    // Carries a flag and no speeds; those go through setVelocity, which also needs an action id.
    sendRow(action_rows::velocityControl, std::move(callback), flag);
}

void KaironRowClient::cancelAction(ActionId id, KaironCallback<void> callback)
{
    // Its callback carries no value, so the action's state has to be asked for separately, for
    // example with getActionStatus.
    sendRow(action_rows::cancelAction, std::move(callback), id);
}

void KaironRowClient::getActionStatus(ActionId id, KaironCallback<core::ActionStatus> callback)
{
    sendRow(action_rows::getActionStatus, std::move(callback), id);
}

void KaironRowClient::getCurrentAction(KaironCallback<MoveActionInfo> callback)
{
    sendRow(action_rows::getCurrentAction, std::move(callback));
}

void KaironRowClient::searchPath(const Location& target, int timeout, KaironCallback<mp::Path> callback)
{
    sendRow(action_rows::searchPath, std::move(callback), target, timeout);
}

void KaironRowClient::searchPathByRemote(const Location& begin, const Location& end,
                                         const mp::RemotePathFinderResource& resource,
                                         KaironCallback<mp::RemotePathFinderResult> callback)
{
    // Begin and end have the same type, so exchanging them would compile and ask for the path in
    // the opposite direction.
    sendRow(action_rows::searchPathByRemote, std::move(callback), begin, end, resource);
}

void KaironRowClient::cancelRemotePathFinder(KaironCallback<bool> callback)
{
    // Takes no id or other argument, so the caller cannot name a particular search.
    sendRow(action_rows::cancelRemotePathFinder, std::move(callback));
}

void KaironRowClient::setMovementEnable(bool enable, KaironCallback<bool> callback)
{
    // The bool passed in is the request and the callback's bool is the reply; nothing here ties
    // one to the other.
    sendRow(action_rows::setMovementEnable, std::move(callback), enable);
}

void KaironRowClient::getMovementEnable(KaironCallback<bool> callback)
{
    sendRow(action_rows::getMovementEnable, std::move(callback));
}

void KaironRowClient::pauseAction(ActionId id, KaironCallback<void> callback)
{
    sendRow(action_rows::pauseAction, std::move(callback), id);
}

void KaironRowClient::resumeAction(ActionId id, KaironCallback<void> callback)
{
    sendRow(action_rows::resumeAction, std::move(callback), id);
}

void KaironRowClient::setVelocity(ActionId id, float vx, float vy, float omega, KaironCallback<void> callback)
{
    // The three speeds are all floats, so a changed order would compile unnoticed; keep vx, vy,
    // omega after the id.
    sendRow(action_rows::setVelocity, std::move(callback), id, vx, vy, omega);
}

void KaironRowClient::enumSupportedMotionStrategies(KaironCallback<std::vector<std::string>> callback)
{
    sendRow(action_rows::enumSupportedMotionStrategies, std::move(callback));
}

void KaironRowClient::moveToTag(const core::VisualTagPose& tagPose, const boost::optional<Pose>& targetPoseToTag,
                                KaironCallback<MoveActionInfo> callback)
{
    // An unset target pose is still handed over as an empty optional, so leaving it out is not
    // replaced by a default here.
    sendRow(action_rows::moveToTag, std::move(callback), tagPose, targetPoseToTag);
}

void KaironRowClient::backupAfterMoveToTag(const mp::BackFromTagOptions& options,
                                           KaironCallback<MoveActionInfo> callback)
{
    sendRow(action_rows::backupAfterMoveToTag, std::move(callback), options);
}

void KaironRowClient::doTaskDispatch(const boost::optional<Location>& startpoint, const PointList& passpoints,
                                     const boost::optional<Location>& endpoint,
                                     KaironCallback<std::vector<Location>> callback)
{
    // Either end of the route may be unset, and both optionals are forwarded around the pass
    // points in start, pass, end order. The callback receives a list of locations, not a
    // MoveActionInfo.
    sendRow(action_rows::doTaskDispatch, std::move(callback), startpoint, passpoints, endpoint);
}

void KaironRowClient::setNeighborRobots(const std::vector<message::schedule::NeighborRobotInfo>& robots,
                                        KaironCallback<void> callback)
{
    // The whole list goes out in one call, and an empty list is forwarded like any other.
    sendRow(action_rows::setNeighborRobots, std::move(callback), robots);
}

} // namespace vemo::robot_platforms::detail
