#include "robot_platforms/detail/kairon_poi_commands.h"

#include "core/point_of_interest.h"
#include "core/pose_entry.h"
#include "core/visual_tag_pose.h"
#include "robot_platforms/detail/kairon_command_args.h"
#include "robot_platforms/detail/kairon_tcp_client_requests.h"

namespace vemo::robot_platforms::detail {

namespace rows = poi_commands;
using core::PoseEntry;
using rows::NamedPoseEntry;
using rows::PoseEntryByName;

void KaironTcpClient::getPois(KaironCallback<PoseEntryByName> callback)
{
    sendRequest(rows::getPois, noArgs(), std::move(callback));
}

void KaironTcpClient::setPois(const PoseEntryByName& pois, KaironCallback<bool> callback)
{
    // {"payload": {name: entry, ...}}, "payload" null for no points.
    sendRequest(rows::setPois, toJsonEntry(pois), std::move(callback));
}

void KaironTcpClient::addPoiOnCurrentPose(const std::string& name, const StringMap& metadata,
                                          KaironCallback<PoseEntry> callback)
{
    // No pose: the robot takes its own and answers with the new point.
    sendRequest(rows::addPoiOnCurrentPose, argsObject("name", name, "metadata", metadata), std::move(callback));
}

void KaironTcpClient::addPoi(const PoseEntry& poi, KaironCallback<bool> callback)
{
    sendRequest(rows::addPoi, toJsonEntry(poi), std::move(callback));
}

void KaironTcpClient::editPoi(const PoseEntry& poi, KaironCallback<bool> callback)
{
    sendRequest(rows::editPoi, toJsonEntry(poi), std::move(callback));
}

void KaironTcpClient::queryPoi(const std::string& name, KaironCallback<NamedPoseEntry> callback)
{
    sendRequest(rows::queryPoi, Json::Value(name), std::move(callback));
}

void KaironTcpClient::queryClosestPoi(const Pose& pose, KaironCallback<NamedPoseEntry> callback)
{
    sendRequest(rows::queryClosestPoi, toJsonEntry(pose), std::move(callback));
}

void KaironTcpClient::erasePoi(const std::string& name, KaironCallback<bool> callback)
{
    sendRequest(rows::erasePoi, Json::Value(name), std::move(callback));
}

void KaironTcpClient::clearPois(KaironCallback<bool> callback)
{
    sendRequest(rows::clearPois, noArgs(), std::move(callback));
}

void KaironTcpClient::adjustPois(KaironCallback<bool> callback)
{
    sendRequest(rows::adjustPois, noArgs(), std::move(callback));
}

void KaironTcpClient::getTagPose(KaironCallback<boost::optional<core::VisualTagPose>> callback)
{
    sendRequest(rows::getTagPose, noArgs(), std::move(callback));
}

void KaironTcpClient::searchAttainableTarget(const Location& start, const Location& end, float distance,
                                             KaironCallback<Location> callback)
{
    sendRequest(rows::searchAttainableTarget, argsObject("start", start, "end", end, "serachdistance", distance),
                std::move(callback));
}

} // namespace vemo::robot_platforms::detail
