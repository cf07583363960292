#include "robot_platforms/detail/kairon_poi_commands.h"

#include "core/point_of_interest.h"
#include "core/pose_entry.h"
#include "core/visual_tag_pose.h"
#include "robot_platforms/detail/kairon_command_args.h"
#include "robot_platforms/detail/kairon_row_client_calls.h"

namespace vemo::robot_platforms::detail {

namespace rows = poi_commands;
using core::PoseEntry;
using rows::NamedPoseEntry;
using rows::PoseEntryByName;

void KaironRowClient::getPois(KaironCallback<PoseEntryByName> callback)
{
    sendRow(rows::getPois, std::move(callback));
}

void KaironRowClient::setPois(const PoseEntryByName& pois, KaironCallback<bool> callback)
{
    sendRow(rows::setPois, std::move(callback), pois);
}

void KaironRowClient::addPoiOnCurrentPose(const std::string& name, const StringMap& metadata,
                                          KaironCallback<PoseEntry> callback)
{
    sendRow(rows::addPoiOnCurrentPose, std::move(callback), name, metadata);
}

void KaironRowClient::addPoi(const PoseEntry& poi, KaironCallback<bool> callback)
{
    sendRow(rows::addPoi, std::move(callback), poi);
}

void KaironRowClient::editPoi(const PoseEntry& poi, KaironCallback<bool> callback)
{
    sendRow(rows::editPoi, std::move(callback), poi);
}

void KaironRowClient::queryPoi(const std::string& name, KaironCallback<NamedPoseEntry> callback)
{
    sendRow(rows::queryPoi, std::move(callback), name);
}

void KaironRowClient::queryClosestPoi(const Pose& pose, KaironCallback<NamedPoseEntry> callback)
{
    sendRow(rows::queryClosestPoi, std::move(callback), pose);
}

void KaironRowClient::erasePoi(const std::string& name, KaironCallback<bool> callback)
{
    sendRow(rows::erasePoi, std::move(callback), name);
}

void KaironRowClient::clearPois(KaironCallback<bool> callback)
{
    sendRow(rows::clearPois, std::move(callback));
}

void KaironRowClient::adjustPois(KaironCallback<bool> callback)
{
    sendRow(rows::adjustPois, std::move(callback));
}

void KaironRowClient::getTagPose(KaironCallback<boost::optional<core::VisualTagPose>> callback)
{
    sendRow(rows::getTagPose, std::move(callback));
}

void KaironRowClient::searchAttainableTarget(const Location& start, const Location& end, float distance,
                                             KaironCallback<Location> callback)
{
    sendRow(rows::searchAttainableTarget, std::move(callback), start, end, distance);
}

} // namespace vemo::robot_platforms::detail
