/*
 * Implements the sweep calls of the row client by pairing each method with its row in the sweep
 * table. The row fixes the command word, the argument layout, the REST route and the reply type;
 * the method adds the caller's callback and values and hands them to sendRow. Results come back
 * through the callback, so a method has no return value to check.
 */
#include "robot_platforms/detail/kairon_sweep_commands.h"

#include "features/motion_planner/action_options.h"
#include "features/motion_planner/path_json.h"
#include "features/region.h"
#include "features/sweep_motion_options.h"
#include "robot_platforms/detail/kairon_command_args.h"
#include "robot_platforms/detail/kairon_row_client_calls.h"
#include "robot_platforms/detail/objects/move_action_info.h"

namespace vemo::robot_platforms::detail {

namespace sweep_rows = sweep_commands;
using features::Region;
using features::SweepMotionOptions;
using features::motion_planner::GoHomeOptions;
using features::motion_planner::Path;
using objects::MoveActionInfo;

void KaironRowClient::startSweep(KaironCallback<MoveActionInfo> callback)
{
    sendRow(sweep_rows::startSweep, std::move(callback));
}

void KaironRowClient::backHome(KaironCallback<MoveActionInfo> callback)
{
    sendRow(sweep_rows::backHome, std::move(callback));
}

// The options are the entire argument value here, unlike startRegionSweep, which wraps its options
// in a named member.
void KaironRowClient::backHomeWithOptions(const GoHomeOptions& options, KaironCallback<MoveActionInfo> callback)
{
    sendRow(sweep_rows::backHomeWithOptions, std::move(callback), options);
}

void KaironRowClient::getRobotTrack(int count, KaironCallback<Path> callback)
{
    // The callback comes before the values in sendRow, the reverse of the method's own order. A
    // count of 50 travels as {"count": 50}.
    sendRow(sweep_rows::getRobotTrack, std::move(callback), count);
}

void KaironRowClient::getSweepArea(KaironCallback<float> callback)
{
    sendRow(sweep_rows::getSweepArea, std::move(callback));
}

// The options sit under "options" in the argument object.
void KaironRowClient::startRegionSweep(const SweepMotionOptions& options, KaironCallback<MoveActionInfo> callback)
{
    sendRow(sweep_rows::startRegionSweep, std::move(callback), options);
}

void KaironRowClient::insertRegions(const std::vector<Region>& regions, KaironCallback<void> callback)
{
    sendRow(sweep_rows::insertRegions, std::move(callback), regions);
}

// Only ids are sent, so removing regions 3 and 7 sends {"ids": [3, 7]}.
void KaironRowClient::removeRegions(const std::vector<uint32_t>& ids, KaironCallback<void> callback)
{
    sendRow(sweep_rows::removeRegions, std::move(callback), ids);
}

// Takes whole regions in the same layout as insertRegions; the command word alone tells the robot
// which of the two is meant.
void KaironRowClient::updateRegions(const std::vector<Region>& regions, KaironCallback<void> callback)
{
    sendRow(sweep_rows::updateRegions, std::move(callback), regions);
}

void KaironRowClient::getRegions(KaironCallback<std::vector<Region>> callback)
{
    sendRow(sweep_rows::getRegions, std::move(callback));
}

void KaironRowClient::getSweepingRegions(KaironCallback<std::vector<Region>> callback)
{
    sendRow(sweep_rows::getSweepingRegions, std::move(callback));
}

// Sends one Path object under "path", whereas startFollowPathsSweep takes plain point lists.
void KaironRowClient::startFollowPathSweep(const Path& path, KaironCallback<MoveActionInfo> callback)
{
    sendRow(sweep_rows::startFollowPathSweep, std::move(callback), path);
}

void KaironRowClient::startFollowPathsSweep(const std::vector<PointList>& paths,
                                            KaironCallback<MoveActionInfo> callback)
{
    // The list order is kept on the wire; with a filled first path and an empty second one,
    // "paths" is a list of the first path's points followed by null.
    sendRow(sweep_rows::startFollowPathsSweep, std::move(callback), paths);
}

void KaironRowClient::getPaintedSweepPath(KaironCallback<Path> callback)
{
    sendRow(sweep_rows::getPaintedSweepPath, std::move(callback));
}

void KaironRowClient::getPaintedSweepPaths(KaironCallback<std::vector<Path>> callback)
{
    sendRow(sweep_rows::getPaintedSweepPaths, std::move(callback));
}

} // namespace vemo::robot_platforms::detail
