// The action and motion-planner command table: per-action queries, moves and
// rotations, elevators, path search, action control and the neighbour list.
// One row per operation; constants, any thread.
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_command.h"

namespace vemo::robot_platforms::detail::action_commands {

namespace mp = features::motion_planner;
using objects::MoveActionInfo;

inline constexpr KaironCommand<std::string> getActionStage{"actionstage"};
inline constexpr KaironCommand<mp::Path> getRemainingPath{"getremainingpath"};
inline constexpr KaironCommand<mp::Path> getRemainingMilestones{"getremainingmilestones"};
inline constexpr KaironCommand<std::string> getActionReason{"getactionreason"};
inline constexpr KaironCommand<int> getActionRuntime{"getruntime"};
inline constexpr KaironCommand<int> getSweepTimeById{"getsweeptimebyid"};
inline constexpr KaironCommand<float> getSweepAreaById{"getsweepareabyid"};
inline constexpr KaironCommand<MoveActionInfo> sweepSpot{"sweepspot"};
inline constexpr KaironCommand<MoveActionInfo> moveTo{"moveto"};
// moveBy and moveByTheta share the word; the robot tells them apart by
// "direction" or "theta".
inline constexpr KaironCommand<MoveActionInfo> moveBy{"moveby"};
inline constexpr KaironCommand<MoveActionInfo> moveByTheta{"moveby"};
inline constexpr KaironCommand<MoveActionInfo> rotateTo{"rotateto"};
inline constexpr KaironCommand<MoveActionInfo> rotate{"rotate"};
inline constexpr KaironCommand<std::vector<std::string>> getElevatorIdList{"getelevatoridlist"};
inline constexpr KaironCommand<std::vector<Pose>> getElevatorSchedulingPoses{"getelevatorschedulingposes"};
inline constexpr KaironCommand<mp::PositionalRelationToElevator> getPoseRelationToElevator{
    "getposerelationtoelevator"};
inline constexpr KaironCommand<MoveActionInfo> enterElevator{"enterelevator"};
inline constexpr KaironCommand<MoveActionInfo> leaveElevator{"leaveelevator"};
inline constexpr KaironCommand<bool> searchElevatorPath{"searchelevatorpath"};
inline constexpr KaironCommand<bool> checkOccupied{"checkoccupied"};
inline constexpr KaironCommand<MoveActionInfo> recoverLocalization{"recoverlocalization"};
inline constexpr KaironCommand<MoveActionInfo> recoverLocalizationByDock{"recoverlocalizationbydock"};
inline constexpr KaironCommand<MoveActionInfo> velocityControl{"velocitycontrol"};
inline constexpr KaironCommand<void> cancelAction{"cancelaction"};
inline constexpr KaironCommand<core::ActionStatus> getActionStatus{"actionstatus"};
inline constexpr KaironCommand<MoveActionInfo> getCurrentAction{"getcurrentaction"};
inline constexpr KaironCommand<mp::Path> searchPath{"searchpath"};
inline constexpr KaironCommand<mp::RemotePathFinderResult> searchPathByRemote{"searchpathbyremote"};
inline constexpr KaironCommand<bool> cancelRemotePathFinder{"cancelremotepathfinder"};
inline constexpr KaironCommand<bool> setMovementEnable{"setmovementenable"};
inline constexpr KaironCommand<bool> getMovementEnable{"getmovementenable"};
inline constexpr KaironCommand<void> pauseAction{"pauseaction"};
inline constexpr KaironCommand<void> resumeAction{"resumeaction"};
inline constexpr KaironCommand<void> setVelocity{"setvelocity"};
inline constexpr KaironCommand<std::vector<std::string>> enumSupportedMotionStrategies{
    "enumsupportedmotionstrategies"};
inline constexpr KaironCommand<MoveActionInfo> moveToTag{"movetotag"};
inline constexpr KaironCommand<MoveActionInfo> backupAfterMoveToTag{"backupaftermovetotag"};
inline constexpr KaironCommand<std::vector<Location>> doTaskDispatch{"dotaskdispatch"};
inline constexpr KaironCommand<void> setNeighborRobots{"setneighborrobots"};

} // namespace vemo::robot_platforms::detail::action_commands
