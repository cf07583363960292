// The sweep command table: starting sweeps, going home, the robot's track and
// swept area, the sweep regions and the painted sweep paths. One row per
// operation; constants, any thread.
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_command.h"

namespace vemo::robot_platforms::detail::sweep_commands {

namespace mp = features::motion_planner;
using features::Region;
using objects::MoveActionInfo;

inline constexpr KaironCommand<MoveActionInfo()> startSweep{"startsweep", {}, {"POST", "motionplanner/sweepaction"}};
// Both ways home share one word; the options form sends the options as the
// whole "args" (a flag without a word throws while they are written).
inline constexpr KaironCommand<MoveActionInfo()> backHome{"backhome", {}, {"PUT", "motionplanner/gohomeaction"}};
inline constexpr KaironCommand<MoveActionInfo(mp::GoHomeOptions)> backHomeWithOptions{
    "backhome", bare, {"PUT", "motionplanner/gohomeaction"}};
inline constexpr KaironCommand<mp::Path(int)> getRobotTrack{"getrobottrack", named("count"),
                                                           {"GET", "action/robottrack"}};
inline constexpr KaironCommand<float()> getSweepArea{"getsweeparea", {}, {"GET", "motionplanner/getsweeparea"}};
// Over REST the region routes are all GETs with a body, the sweep start too.
inline constexpr KaironCommand<MoveActionInfo(features::SweepMotionOptions)> startRegionSweep{
    "startregionsweep", named("options"), {"GET", "motionplanner/startregionsweep"}};
inline constexpr KaironCommand<void(std::vector<Region>)> insertRegions{"insertregions", named("regions"),
                                                                        {"GET", "motionplanner/insertregions"}};
inline constexpr KaironCommand<void(std::vector<uint32_t>)> removeRegions{"removeregions", named("ids"),
                                                                          {"GET", "motionplanner/removeregions"}};
inline constexpr KaironCommand<void(std::vector<Region>)> updateRegions{"updateregions", named("regions"),
                                                                        {"GET", "motionplanner/updateregions"}};
inline constexpr KaironCommand<std::vector<Region>()> getRegions{"getregions", {}, {"GET", "motionplanner/getregions"}};
inline constexpr KaironCommand<std::vector<Region>()> getSweepingRegions{
    "getsweepingregions", {}, {"GET", "motionplanner/getsweepingregions"}};
inline constexpr KaironCommand<MoveActionInfo(mp::Path)> startFollowPathSweep{
    "startfollowpathsweep", named("path"), {"POST", "motionplanner/startfollowpathsweep"}};
// Bare point lists, no "path_points" wrapper; an empty path is null.
inline constexpr KaironCommand<MoveActionInfo(std::vector<PointList>)> startFollowPathsSweep{
    "startfollowpathssweep", named("paths"), {"POST", "motionplanner/startfollowpathssweep"}};
// The REST paths are the bare words.
inline constexpr KaironCommand<mp::Path()> getPaintedSweepPath{"getpaintedsweeppath",
                                                              {}, {"GET", "getpaintedsweeppath"}};
inline constexpr KaironCommand<std::vector<mp::Path>()> getPaintedSweepPaths{"getpaintedsweeppaths",
                                                                            {}, {"GET", "getpaintedsweeppaths"}};

} // namespace vemo::robot_platforms::detail::sweep_commands
