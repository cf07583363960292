#include "robot_platforms/detail/kairon_sweep_commands.h"

#include "features/motion_planner/action_options.h"
#include "features/motion_planner/path_json.h"
#include "features/region.h"
#include "features/sweep_motion_options.h"
#include "robot_platforms/detail/kairon_command_args.h"
#include "robot_platforms/detail/kairon_tcp_client_requests.h"
#include "robot_platforms/detail/objects/move_action_info.h"

namespace vemo::robot_platforms::detail {

namespace rows = sweep_commands;
using features::Region;
using features::SweepMotionOptions;
using features::motion_planner::GoHomeOptions;
using features::motion_planner::Path;
using objects::MoveActionInfo;

void KaironTcpClient::startSweep(KaironCallback<MoveActionInfo> callback)
{
    sendRequest(rows::startSweep, noArgs(), std::move(callback));
}

void KaironTcpClient::backHome(KaironCallback<MoveActionInfo> callback)
{
    sendRequest(rows::backHome, noArgs(), std::move(callback));
}

void KaironTcpClient::backHomeWithOptions(const GoHomeOptions& options, KaironCallback<MoveActionInfo> callback)
{
    // The options are the whole "args"; a flag without a word throws here.
    sendRequest(rows::backHomeWithOptions, toJsonEntry(options), std::move(callback));
}

void KaironTcpClient::getRobotTrack(int count, KaironCallback<Path> callback)
{
    sendRequest(rows::getRobotTrack, argsObject("count", count), std::move(callback));
}

void KaironTcpClient::getSweepArea(KaironCallback<float> callback)
{
    sendRequest(rows::getSweepArea, noArgs(), std::move(callback));
}

void KaironTcpClient::startRegionSweep(const SweepMotionOptions& options, KaironCallback<MoveActionInfo> callback)
{
    sendRequest(rows::startRegionSweep, argsObject("options", options), std::move(callback));
}

void KaironTcpClient::insertRegions(const std::vector<Region>& regions, KaironCallback<void> callback)
{
    sendRequest(rows::insertRegions, argsObject("regions", regions), std::move(callback));
}

void KaironTcpClient::removeRegions(const std::vector<uint32_t>& ids, KaironCallback<void> callback)
{
    sendRequest(rows::removeRegions, argsObject("ids", ids), std::move(callback));
}

void KaironTcpClient::updateRegions(const std::vector<Region>& regions, KaironCallback<void> callback)
{
    sendRequest(rows::updateRegions, argsObject("regions", regions), std::move(callback));
}

void KaironTcpClient::getRegions(KaironCallback<std::vector<Region>> callback)
{
    sendRequest(rows::getRegions, noArgs(), std::move(callback));
}

void KaironTcpClient::getSweepingRegions(KaironCallback<std::vector<Region>> callback)
{
    sendRequest(rows::getSweepingRegions, noArgs(), std::move(callback));
}

void KaironTcpClient::startFollowPathSweep(const Path& path, KaironCallback<MoveActionInfo> callback)
{
    sendRequest(rows::startFollowPathSweep, argsObject("path", path), std::move(callback));
}

void KaironTcpClient::startFollowPathsSweep(const std::vector<PointList>& paths,
                                           KaironCallback<MoveActionInfo> callback)
{
    // Bare point lists, no "path_points" wrapper; an empty path is null.
    sendRequest(rows::startFollowPathsSweep, argsObject("paths", paths), std::move(callback));
}

void KaironTcpClient::getPaintedSweepPath(KaironCallback<Path> callback)
{
    sendRequest(rows::getPaintedSweepPath, noArgs(), std::move(callback));
}

void KaironTcpClient::getPaintedSweepPaths(KaironCallback<std::vector<Path>> callback)
{
    sendRequest(rows::getPaintedSweepPaths, noArgs(), std::move(callback));
}

} // namespace vemo::robot_platforms::detail
