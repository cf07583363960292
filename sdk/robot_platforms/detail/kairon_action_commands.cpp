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
#include "robot_platforms/detail/kairon_tcp_client_requests.h"
#include "robot_platforms/detail/objects/move_action_info.h"

namespace vemo::robot_platforms::detail {

namespace rows = action_commands;
namespace mp = features::motion_planner;
using objects::MoveActionInfo;

namespace {

Json::Value idArgs(ActionId id) { return argsObject("id", id); }

// An optional argument is left out when absent; present, it carries "optional": true.
template <typename T>
void addIfPresent(Json::Value& args, const char* key, const boost::optional<T>& value)
{
    if (value)
        args[key] = toJsonEntry(value);
}

} // namespace

void KaironTcpClient::getActionStage(ActionId id, KaironCallback<std::string> callback)
{
    sendRequest(rows::getActionStage, idArgs(id), std::move(callback));
}

void KaironTcpClient::getRemainingPath(ActionId id, KaironCallback<mp::Path> callback)
{
    sendRequest(rows::getRemainingPath, idArgs(id), std::move(callback));
}

void KaironTcpClient::getRemainingMilestones(ActionId id, KaironCallback<mp::Path> callback)
{
    sendRequest(rows::getRemainingMilestones, idArgs(id), std::move(callback));
}

void KaironTcpClient::getActionReason(ActionId id, KaironCallback<std::string> callback)
{
    sendRequest(rows::getActionReason, idArgs(id), std::move(callback));
}

void KaironTcpClient::getActionRuntime(ActionId id, KaironCallback<int> callback)
{
    sendRequest(rows::getActionRuntime, idArgs(id), std::move(callback));
}

void KaironTcpClient::getSweepTimeById(ActionId id, KaironCallback<int> callback)
{
    sendRequest(rows::getSweepTimeById, idArgs(id), std::move(callback));
}

void KaironTcpClient::getSweepAreaById(ActionId id, KaironCallback<float> callback)
{
    sendRequest(rows::getSweepAreaById, idArgs(id), std::move(callback));
}

void KaironTcpClient::sweepSpot(const Location& point, KaironCallback<MoveActionInfo> callback)
{
    sendRequest(rows::sweepSpot, argsObject("point", point), std::move(callback));
}

void KaironTcpClient::moveTo(const PointList& points, const mp::MoveOptions& options,
                             KaironCallback<MoveActionInfo> callback)
{
    Json::Value args = argsObject("points", points, "options", options);
    // The robot reads the yaw beside the options as well as inside them.
    if (options.yaw)
        args["yaw"] = *options.yaw;
    sendRequest(rows::moveTo, args, std::move(callback));
}

void KaironTcpClient::moveBy(const core::Direction& direction, const mp::MoveOptions& options,
                             KaironCallback<MoveActionInfo> callback)
{
    sendRequest(rows::moveBy, argsObject("direction", direction, "options", options), std::move(callback));
}

void KaironTcpClient::moveByTheta(float theta, const mp::MoveOptions& options, KaironCallback<MoveActionInfo> callback)
{
    sendRequest(rows::moveByTheta, argsObject("theta", theta, "options", options), std::move(callback));
}

void KaironTcpClient::rotateTo(const core::Rotation& rotation, const mp::RotateActionOptions& options,
                               KaironCallback<MoveActionInfo> callback)
{
    sendRequest(rows::rotateTo, argsObject("angle", rotation.yaw, "options", options), std::move(callback));
}

void KaironTcpClient::rotate(const core::Rotation& rotation, const mp::RotateActionOptions& options,
                             KaironCallback<MoveActionInfo> callback)
{
    sendRequest(rows::rotate, argsObject("angle", rotation.yaw, "options", options), std::move(callback));
}

void KaironTcpClient::getElevatorIdList(KaironCallback<std::vector<std::string>> callback)
{
    sendRequest(rows::getElevatorIdList, noArgs(), std::move(callback));
}

void KaironTcpClient::getElevatorSchedulingPoses(const std::string& elevatorId, mp::ElevatorDoor door,
                                                 KaironCallback<std::vector<Pose>> callback)
{
    sendRequest(rows::getElevatorSchedulingPoses, argsObject("elevatorID", elevatorId, "doorflag", door),
                std::move(callback));
}

void KaironTcpClient::getPoseRelationToElevator(const std::string& elevatorId, mp::PoseToElevatorCalcFlag flag,
                                                KaironCallback<mp::PositionalRelationToElevator> callback)
{
    sendRequest(rows::getPoseRelationToElevator, argsObject("elevatorID", elevatorId, "relationCalcFlag", flag),
                std::move(callback));
}

void KaironTcpClient::enterElevator(const std::string& elevatorId, const mp::EnterElevatorActionOptions& options,
                                    KaironCallback<MoveActionInfo> callback)
{
    sendRequest(rows::enterElevator, argsObject("options", options, "elevatorID", elevatorId), std::move(callback));
}

void KaironTcpClient::leaveElevator(const std::string& elevatorId, const Location& target,
                                    const mp::LeaveElevatorActionOptions& options,
                                    KaironCallback<MoveActionInfo> callback)
{
    sendRequest(rows::leaveElevator, argsObject("options", options, "elevatorID", elevatorId, "target", target),
                std::move(callback));
}

void KaironTcpClient::searchElevatorPath(const std::string& elevatorId, int timeout, KaironCallback<bool> callback)
{
    sendRequest(rows::searchElevatorPath, argsObject("elevatorID", elevatorId, "timeout", timeout),
                std::move(callback));
}

void KaironTcpClient::checkOccupied(const Pose& pose, int kinds, KaironCallback<bool> callback)
{
    sendRequest(rows::checkOccupied, argsObject("pose", pose, "kinds", kinds), std::move(callback));
}

void KaironTcpClient::recoverLocalization(const RectangleF& area, const mp::RecoverLocalizationOptions& options,
                                          KaironCallback<MoveActionInfo> callback)
{
    sendRequest(rows::recoverLocalization, argsObject("area", area, "options", options), std::move(callback));
}

void KaironTcpClient::recoverLocalizationByDock(KaironCallback<MoveActionInfo> callback)
{
    sendRequest(rows::recoverLocalizationByDock, noArgs(), std::move(callback));
}

void KaironTcpClient::velocityControl(mp::VelocityControlFlag flag, KaironCallback<MoveActionInfo> callback)
{
    // The flag's word is the whole "args".
    sendRequest(rows::velocityControl, toJsonEntry(flag), std::move(callback));
}

void KaironTcpClient::cancelAction(ActionId id, KaironCallback<void> callback)
{
    sendRequest(rows::cancelAction, idArgs(id), std::move(callback));
}

void KaironTcpClient::getActionStatus(ActionId id, KaironCallback<core::ActionStatus> callback)
{
    sendRequest(rows::getActionStatus, idArgs(id), std::move(callback));
}

void KaironTcpClient::getCurrentAction(KaironCallback<MoveActionInfo> callback)
{
    sendRequest(rows::getCurrentAction, noArgs(), std::move(callback));
}

void KaironTcpClient::searchPath(const Location& target, int timeout, KaironCallback<mp::Path> callback)
{
    sendRequest(rows::searchPath, argsObject("target", target, "timeout", timeout), std::move(callback));
}

void KaironTcpClient::searchPathByRemote(const Location& begin, const Location& end,
                                         const mp::RemotePathFinderResource& resource,
                                         KaironCallback<mp::RemotePathFinderResult> callback)
{
    Json::Value args = argsObject("begin", begin, "end", end, "eyeshot_map", resource.eyeshot_map,
                                  "eyeshot_map_pose", resource.map_pose);
    // The resource holds one pose; the robot expects it under both names.
    args["robot_pose"] = args["eyeshot_map_pose"];
    args["map_is_update"] = resource.map_is_update;
    sendRequest(rows::searchPathByRemote, args, std::move(callback));
}

void KaironTcpClient::cancelRemotePathFinder(KaironCallback<bool> callback)
{
    sendRequest(rows::cancelRemotePathFinder, noArgs(), std::move(callback));
}

void KaironTcpClient::setMovementEnable(bool enable, KaironCallback<bool> callback)
{
    sendRequest(rows::setMovementEnable, argsObject("value", enable), std::move(callback));
}

void KaironTcpClient::getMovementEnable(KaironCallback<bool> callback)
{
    sendRequest(rows::getMovementEnable, noArgs(), std::move(callback));
}

void KaironTcpClient::pauseAction(ActionId id, KaironCallback<void> callback)
{
    sendRequest(rows::pauseAction, idArgs(id), std::move(callback));
}

void KaironTcpClient::resumeAction(ActionId id, KaironCallback<void> callback)
{
    sendRequest(rows::resumeAction, idArgs(id), std::move(callback));
}

void KaironTcpClient::setVelocity(ActionId id, float vx, float vy, float omega, KaironCallback<void> callback)
{
    sendRequest(rows::setVelocity, argsObject("id", id, "vx", vx, "vy", vy, "omega", omega), std::move(callback));
}

void KaironTcpClient::enumSupportedMotionStrategies(KaironCallback<std::vector<std::string>> callback)
{
    sendRequest(rows::enumSupportedMotionStrategies, noArgs(), std::move(callback));
}

void KaironTcpClient::moveToTag(const core::VisualTagPose& tagPose, const boost::optional<Pose>& targetPoseToTag,
                                KaironCallback<MoveActionInfo> callback)
{
    Json::Value args = argsObject("tagPose", tagPose);
    addIfPresent(args, "targetPoseToTag", targetPoseToTag);
    sendRequest(rows::moveToTag, args, std::move(callback));
}

void KaironTcpClient::backupAfterMoveToTag(const mp::BackFromTagOptions& options,
                                           KaironCallback<MoveActionInfo> callback)
{
    sendRequest(rows::backupAfterMoveToTag, argsObject("options", options), std::move(callback));
}

void KaironTcpClient::doTaskDispatch(const boost::optional<Location>& startpoint, const PointList& passpoints,
                                     const boost::optional<Location>& endpoint,
                                     KaironCallback<std::vector<Location>> callback)
{
    // An empty pass-point list travels as null.
    Json::Value args = argsObject("passpoints", passpoints);
    addIfPresent(args, "startpoint", startpoint);
    addIfPresent(args, "endpoint", endpoint);
    sendRequest(rows::doTaskDispatch, args, std::move(callback));
}

void KaironTcpClient::setNeighborRobots(const std::vector<message::schedule::NeighborRobotInfo>& robots,
                                        KaironCallback<void> callback)
{
    sendRequest(rows::setNeighborRobots, toJsonVector(robots), std::move(callback));
}

} // namespace vemo::robot_platforms::detail
