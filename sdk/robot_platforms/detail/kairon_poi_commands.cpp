/*
 * Sends the point-of-interest operations by pairing each method with its row of the command table.
 * The row's signature gives the argument and result types, and sendRow receives the row, the
 * callback and then the arguments. Results arrive through the callback, which is moved along and
 * so must not be used afterwards.
 */
#include "robot_platforms/detail/kairon_poi_commands.h"

#include "core/point_of_interest.h"
#include "core/pose_entry.h"
#include "core/visual_tag_pose.h"
#include "robot_platforms/detail/kairon_command_args.h"
#include "robot_platforms/detail/kairon_row_client_calls.h"

namespace vemo::robot_platforms::detail {

namespace poi_rows = poi_commands;
using core::PoseEntry;
using poi_rows::NamedPoseEntry;
using poi_rows::PoseEntryByName;

void KaironRowClient::getPois(KaironCallback<PoseEntryByName> callback)
{
    // The poi_rows qualifier is required: inside a member function, plain getPois would find the
    // method of that name, not the row.
    sendRow(poi_rows::getPois, std::move(callback));
}

void KaironRowClient::setPois(const PoseEntryByName& pois, KaironCallback<bool> callback)
{
    sendRow(poi_rows::setPois, std::move(callback), pois);
}

void KaironRowClient::addPoiOnCurrentPose(const std::string& name, const StringMap& metadata,
                                          KaironCallback<PoseEntry> callback)
{
    sendRow(poi_rows::addPoiOnCurrentPose, std::move(callback), name, metadata);
}

void KaironRowClient::addPoi(const PoseEntry& poi, KaironCallback<bool> callback)
{
    sendRow(poi_rows::addPoi, std::move(callback), poi);
}

void KaironRowClient::editPoi(const PoseEntry& poi, KaironCallback<bool> callback)
{
    // addPoi and editPoi rows share signature and path and differ in word and verb (POST adds, PUT
    // edits), so a mix-up would still compile.
    sendRow(poi_rows::editPoi, std::move(callback), poi);
}

void KaironRowClient::queryPoi(const std::string& name, KaironCallback<NamedPoseEntry> callback)
{
    sendRow(poi_rows::queryPoi, std::move(callback), name);
}

void KaironRowClient::queryClosestPoi(const Pose& pose, KaironCallback<NamedPoseEntry> callback)
{
    sendRow(poi_rows::queryClosestPoi, std::move(callback), pose);
}

void KaironRowClient::erasePoi(const std::string& name, KaironCallback<bool> callback)
{
    sendRow(poi_rows::erasePoi, std::move(callback), name);
}

void KaironRowClient::clearPois(KaironCallback<bool> callback)
{
    sendRow(poi_rows::clearPois, std::move(callback));
}

void KaironRowClient::adjustPois(KaironCallback<bool> callback)
{
    // Same signature as clearPois, so the compiler cannot catch the wrong row here either.
    sendRow(poi_rows::adjustPois, std::move(callback));
}

void KaironRowClient::getTagPose(KaironCallback<boost::optional<core::VisualTagPose>> callback)
{
    sendRow(poi_rows::getTagPose, std::move(callback));
}

void KaironRowClient::searchAttainableTarget(const Location& start, const Location& end, float distance,
                                             KaironCallback<Location> callback)
{
    // Arguments follow the order of the row's keys, start, end, then distance. Both locations have
    // one type, so swapping them would compile and reverse the search.
    sendRow(poi_rows::searchAttainableTarget, std::move(callback), start, end, distance);
}

} // namespace vemo::robot_platforms::detail
