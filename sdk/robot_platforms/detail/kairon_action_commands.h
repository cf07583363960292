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

// The one action route outside "action/".
inline constexpr KaironCommand<std::string(ActionId)> getActionStage{"actionstage", named("id"),
                                                                    {"GET", "sweep/stage"}};
inline constexpr KaironCommand<mp::Path(ActionId)> getRemainingPath{"getremainingpath", named("id"),
                                                                   {"GET", "action/remainingpath"}};
inline constexpr KaironCommand<mp::Path(ActionId)> getRemainingMilestones{
    "getremainingmilestones", named("id"), {"GET", "action/remainingmilestones"}};
inline constexpr KaironCommand<std::string(ActionId)> getActionReason{"getactionreason", named("id"),
                                                                     {"GET", "action/reason"}};
inline constexpr KaironCommand<int(ActionId)> getActionRuntime{"getruntime", named("id"), {"GET", "action/runtime"}};
inline constexpr KaironCommand<int(ActionId)> getSweepTimeById{"getsweeptimebyid", named("id"),
                                                              {"GET", "action/sweeptimebyid"}};
inline constexpr KaironCommand<float(ActionId)> getSweepAreaById{"getsweepareabyid", named("id"),
                                                                {"GET", "action/sweepareabyid"}};
inline constexpr KaironCommand<MoveActionInfo(Location)> sweepSpot{"sweepspot", named("point"),
                                                                  {"POST", "motionplanner/sweepspot"}};
inline constexpr KaironCommand<MoveActionInfo(PointList, mp::MoveOptions)> moveTo{
    "moveto", &moveToArgs, {"POST", "motionplanner/movetoaction"}};
// moveBy and moveByTheta share the word and the route; the robot tells them
// apart by "direction" or "theta".
inline constexpr KaironCommand<MoveActionInfo(core::Direction, mp::MoveOptions)> moveBy{
    "moveby", named("direction", "options"), {"PUT", "motionplanner/movebyaction"}};
inline constexpr KaironCommand<MoveActionInfo(float, mp::MoveOptions)> moveByTheta{
    "moveby", named("theta", "options"), {"PUT", "motionplanner/movebyaction"}};
// The same body; a PUT to one route, a POST to the other.
inline constexpr KaironCommand<MoveActionInfo(core::Rotation, mp::RotateActionOptions)> rotateTo{
    "rotateto", &rotationArgs, {"PUT", "motionplanner/rotatetoaction"}};
inline constexpr KaironCommand<MoveActionInfo(core::Rotation, mp::RotateActionOptions)> rotate{
    "rotate", &rotationArgs, {"POST", "motionplanner/rotateaction"}};
inline constexpr KaironCommand<std::vector<std::string>()> getElevatorIdList{
    "getelevatoridlist", {}, {"GET", "motionplanner/elevatoridlist"}};
inline constexpr KaironCommand<std::vector<Pose>(std::string, mp::ElevatorDoor)> getElevatorSchedulingPoses{
    "getelevatorschedulingposes", named("elevatorID", "doorflag"), {"GET", "motionplanner/elevatorschedulingposes"}};
inline constexpr KaironCommand<mp::PositionalRelationToElevator(std::string, mp::PoseToElevatorCalcFlag)>
    getPoseRelationToElevator{"getposerelationtoelevator", named("elevatorID", "relationCalcFlag"),
                              {"GET", "motionplanner/poserelationtoelevator"}};
inline constexpr KaironCommand<MoveActionInfo(std::string, mp::EnterElevatorActionOptions)> enterElevator{
    "enterelevator", named("elevatorID", "options"), {"POST", "motionplanner/enterelevator"}};
inline constexpr KaironCommand<MoveActionInfo(std::string, Location, mp::LeaveElevatorActionOptions)>
    leaveElevator{"leaveelevator", named("elevatorID", "target", "options"), {"POST", "motionplanner/leaveelevator"}};
inline constexpr KaironCommand<bool(std::string, int)> searchElevatorPath{
    "searchelevatorpath", named("elevatorID", "timeout"), {"POST", "motionplanner/searchelevatorpath"}};
inline constexpr KaironCommand<bool(Pose, int)> checkOccupied{"checkoccupied", named("pose", "kinds"),
                                                             {"POST", "motionplanner/checkoccupied"}};
inline constexpr KaironCommand<MoveActionInfo(RectangleF, mp::RecoverLocalizationOptions)> recoverLocalization{
    "recoverlocalization", named("area", "options"), {"POST", "motionplanner/localizationrecoveryaction"}};
inline constexpr KaironCommand<MoveActionInfo()> recoverLocalizationByDock{
    "recoverlocalizationbydock", {}, {"POST", "motionplanner/localizationrecoverybydockaction"}};
// The flag's word is the whole "args".
inline constexpr KaironCommand<MoveActionInfo(mp::VelocityControlFlag)> velocityControl{
    "velocitycontrol", bare, {"POST", "motionplanner/velocitycontrolaction"}};
inline constexpr KaironCommand<void(ActionId)> cancelAction{"cancelaction", named("id"),
                                                           {"PUT", "action/cancellation"}};
inline constexpr KaironCommand<core::ActionStatus(ActionId)> getActionStatus{"actionstatus", named("id"),
                                                                            {"GET", "action/status"}};
inline constexpr KaironCommand<MoveActionInfo()> getCurrentAction{"getcurrentaction",
                                                                 {}, {"GET", "motionplanner/currentaction"}};
// The colon belongs to the path.
inline constexpr KaironCommand<mp::Path(Location, int)> searchPath{"searchpath", named("target", "timeout"),
                                                                  {"POST", "motionplanner/:searchpath"}};
// A GET with the eyeshot map in its body.
inline constexpr KaironCommand<mp::RemotePathFinderResult(Location, Location, mp::RemotePathFinderResource)>
    searchPathByRemote{"searchpathbyremote", &searchPathByRemoteArgs,
                       {largeTransfer, "GET", "motionplanner/pathbyremote"}};
inline constexpr KaironCommand<bool()> cancelRemotePathFinder{"cancelremotepathfinder",
                                                             {}, {"GET", "motionplanner/cancelremotepathfinder"}};
// A setting sent with GET and a bare boolean.
inline constexpr KaironCommand<bool(bool)> setMovementEnable{"setmovementenable", named("value"),
                                                            {"GET", "motionplanner/setmovementenable", bare}};
inline constexpr KaironCommand<bool()> getMovementEnable{"getmovementenable",
                                                        {}, {"GET", "motionplanner/getmovementenable"}};
inline constexpr KaironCommand<void(ActionId)> pauseAction{"pauseaction", named("id"), {"PUT", "action/pause"}};
inline constexpr KaironCommand<void(ActionId)> resumeAction{"resumeaction", named("id"),
                                                           {"PUT", "action/resumption"}};
inline constexpr KaironCommand<void(ActionId, float, float, float)> setVelocity{
    "setvelocity", named("id", "vx", "vy", "omega"), {"PUT", "action/setvelocity"}};
inline constexpr KaironCommand<std::vector<std::string>()> enumSupportedMotionStrategies{
    "enumsupportedmotionstrategies", {}, {"GET", "motionplanner/motionstrategies"}};
// An absent target pose is left out; present, it carries "optional": true.
inline constexpr KaironCommand<MoveActionInfo(core::VisualTagPose, boost::optional<Pose>)> moveToTag{
    "movetotag", named("tagPose", "targetPoseToTag"), {"POST", "motionplanner/movetotag"}};
inline constexpr KaironCommand<MoveActionInfo(mp::BackFromTagOptions)> backupAfterMoveToTag{
    "backupaftermovetotag", named("options"), {"POST", "motionplanner/backupaftermovetotag"}};
// Absent end points are left out; an empty pass-point list travels as null.
inline constexpr KaironCommand<std::vector<Location>(boost::optional<Location>, PointList,
                                                     boost::optional<Location>)>
    doTaskDispatch{"dotaskdispatch", named("startpoint", "passpoints", "endpoint"),
                   {"GET", "motionplanner/dispatchresult"}};
// Not offered over REST.
inline constexpr KaironCommand<void(std::vector<message::schedule::NeighborRobotInfo>)> setNeighborRobots{
    "setneighborrobots", bare};

} // namespace vemo::robot_platforms::detail::action_commands
