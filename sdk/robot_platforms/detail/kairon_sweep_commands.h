// The sweep command table: starting sweeps, going home, the robot's track and
// swept area, the sweep regions and the painted sweep paths. One row per
// operation; constants, any thread.
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_command.h"

namespace vemo::robot_platforms::detail::sweep_commands {

namespace mp = features::motion_planner;
using objects::MoveActionInfo;

inline constexpr KaironCommand<MoveActionInfo> startSweep{"startsweep"};
// Both ways home share one word; the options form sends the options.
inline constexpr KaironCommand<MoveActionInfo> backHome{"backhome"};
inline constexpr KaironCommand<MoveActionInfo> backHomeWithOptions{"backhome"};
inline constexpr KaironCommand<mp::Path> getRobotTrack{"getrobottrack"};
inline constexpr KaironCommand<float> getSweepArea{"getsweeparea"};
inline constexpr KaironCommand<MoveActionInfo> startRegionSweep{"startregionsweep"};
inline constexpr KaironCommand<void> insertRegions{"insertregions"};
inline constexpr KaironCommand<void> removeRegions{"removeregions"};
inline constexpr KaironCommand<void> updateRegions{"updateregions"};
inline constexpr KaironCommand<std::vector<features::Region>> getRegions{"getregions"};
inline constexpr KaironCommand<std::vector<features::Region>> getSweepingRegions{"getsweepingregions"};
inline constexpr KaironCommand<MoveActionInfo> startFollowPathSweep{"startfollowpathsweep"};
inline constexpr KaironCommand<MoveActionInfo> startFollowPathsSweep{"startfollowpathssweep"};
inline constexpr KaironCommand<mp::Path> getPaintedSweepPath{"getpaintedsweeppath"};
inline constexpr KaironCommand<std::vector<mp::Path>> getPaintedSweepPaths{"getpaintedsweeppaths"};

} // namespace vemo::robot_platforms::detail::sweep_commands
