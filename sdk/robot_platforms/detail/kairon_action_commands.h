// The action and motion-planner command table: per-action queries, moves and
// rotations, elevators, path search, action control and the neighbour list.
// One row per operation; constants, any thread.
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_command.h"

namespace vemo::robot_platforms::detail::action_commands {

namespace mp = features::motion_planner;
using objects::MoveActionInfo;

// The robot reads the yaw beside the options as well as inside them.
Json::Value moveToArgs(const PointList& points, const mp::MoveOptions& options);
// {"angle": the rotation's yaw, "options": ...}; pitch and roll do not travel.
Json::Value rotationArgs(const core::Rotation& rotation, const mp::RotateActionOptions& options);
// The resource holds one pose; the robot expects it under two names.
Json::Value searchPathByRemoteArgs(const Location& begin, const Location& end,
                                   const mp::RemotePathFinderResource& resource);

inline constexpr KaironCommand<std::string(ActionId)> getActionStage{"actionstage", named("id")};
inline constexpr KaironCommand<mp::Path(ActionId)> getRemainingPath{"getremainingpath", named("id")};
inline constexpr KaironCommand<mp::Path(ActionId)> getRemainingMilestones{"getremainingmilestones", named("id")};
inline constexpr KaironCommand<std::string(ActionId)> getActionReason{"getactionreason", named("id")};
inline constexpr KaironCommand<int(ActionId)> getActionRuntime{"getruntime", named("id")};
inline constexpr KaironCommand<int(ActionId)> getSweepTimeById{"getsweeptimebyid", named("id")};
inline constexpr KaironCommand<float(ActionId)> getSweepAreaById{"getsweepareabyid", named("id")};
inline constexpr KaironCommand<MoveActionInfo(Location)> sweepSpot{"sweepspot", named("point")};
inline constexpr KaironCommand<MoveActionInfo(PointList, mp::MoveOptions)> moveTo{"moveto", &moveToArgs};
// moveBy and moveByTheta share the word; the robot tells them apart by
// "direction" or "theta".
inline constexpr KaironCommand<MoveActionInfo(core::Direction, mp::MoveOptions)> moveBy{
    "moveby", named("direction", "options")};
inline constexpr KaironCommand<MoveActionInfo(float, mp::MoveOptions)> moveByTheta{"moveby",
                                                                                  named("theta", "options")};
inline constexpr KaironCommand<MoveActionInfo(core::Rotation, mp::RotateActionOptions)> rotateTo{"rotateto",
                                                                                                &rotationArgs};
inline constexpr KaironCommand<MoveActionInfo(core::Rotation, mp::RotateActionOptions)> rotate{"rotate",
                                                                                              &rotationArgs};
inline constexpr KaironCommand<std::vector<std::string>()> getElevatorIdList{"getelevatoridlist"};
inline constexpr KaironCommand<std::vector<Pose>(std::string, mp::ElevatorDoor)> getElevatorSchedulingPoses{
    "getelevatorschedulingposes", named("elevatorID", "doorflag")};
inline constexpr KaironCommand<mp::PositionalRelationToElevator(std::string, mp::PoseToElevatorCalcFlag)>
    getPoseRelationToElevator{"getposerelationtoelevator", named("elevatorID", "relationCalcFlag")};
inline constexpr KaironCommand<MoveActionInfo(std::string, mp::EnterElevatorActionOptions)> enterElevator{
    "enterelevator", named("elevatorID", "options")};
inline constexpr KaironCommand<MoveActionInfo(std::string, Location, mp::LeaveElevatorActionOptions)>
    leaveElevator{"leaveelevator", named("elevatorID", "target", "options")};
inline constexpr KaironCommand<bool(std::string, int)> searchElevatorPath{"searchelevatorpath",
                                                                         named("elevatorID", "timeout")};
inline constexpr KaironCommand<bool(Pose, int)> checkOccupied{"checkoccupied", named("pose", "kinds")};
inline constexpr KaironCommand<MoveActionInfo(RectangleF, mp::RecoverLocalizationOptions)> recoverLocalization{
    "recoverlocalization", named("area", "options")};
inline constexpr KaironCommand<MoveActionInfo()> recoverLocalizationByDock{"recoverlocalizationbydock"};
// The flag's word is the whole "args".
inline constexpr KaironCommand<MoveActionInfo(mp::VelocityControlFlag)> velocityControl{"velocitycontrol", bare};
inline constexpr KaironCommand<void(ActionId)> cancelAction{"cancelaction", named("id")};
inline constexpr KaironCommand<core::ActionStatus(ActionId)> getActionStatus{"actionstatus", named("id")};
inline constexpr KaironCommand<MoveActionInfo()> getCurrentAction{"getcurrentaction"};
inline constexpr KaironCommand<mp::Path(Location, int)> searchPath{"searchpath", named("target", "timeout")};
inline constexpr KaironCommand<mp::RemotePathFinderResult(Location, Location, mp::RemotePathFinderResource)>
    searchPathByRemote{"searchpathbyremote", &searchPathByRemoteArgs};
inline constexpr KaironCommand<bool()> cancelRemotePathFinder{"cancelremotepathfinder"};
inline constexpr KaironCommand<bool(bool)> setMovementEnable{"setmovementenable", named("value")};
inline constexpr KaironCommand<bool()> getMovementEnable{"getmovementenable"};
inline constexpr KaironCommand<void(ActionId)> pauseAction{"pauseaction", named("id")};
inline constexpr KaironCommand<void(ActionId)> resumeAction{"resumeaction", named("id")};
inline constexpr KaironCommand<void(ActionId, float, float, float)> setVelocity{"setvelocity",
                                                                               named("id", "vx", "vy", "omega")};
inline constexpr KaironCommand<std::vector<std::string>()> enumSupportedMotionStrategies{
    "enumsupportedmotionstrategies"};
// An absent target pose is left out; present, it carries "optional": true.
inline constexpr KaironCommand<MoveActionInfo(core::VisualTagPose, boost::optional<Pose>)> moveToTag{
    "movetotag", named("tagPose", "targetPoseToTag")};
inline constexpr KaironCommand<MoveActionInfo(mp::BackFromTagOptions)> backupAfterMoveToTag{"backupaftermovetotag",
                                                                                           named("options")};
// Absent end points are left out; an empty pass-point list travels as null.
inline constexpr KaironCommand<std::vector<Location>(boost::optional<Location>, PointList,
                                                     boost::optional<Location>)>
    doTaskDispatch{"dotaskdispatch", named("startpoint", "passpoints", "endpoint")};
inline constexpr KaironCommand<void(std::vector<message::schedule::NeighborRobotInfo>)> setNeighborRobots{
    "setneighborrobots", bare};

} // namespace vemo::robot_platforms::detail::action_commands
