/*
 * Converts the map and pose handed to a path finder to JSON and back. The pose is written under
 * two keys, and decoding accepts either.
 */
#include "features/motion_planner/remote_path_finder_resource.h"

#include "system/codec/json_record.h"
#include "features/location_provider/map_json.h"

using vemo::features::motion_planner::RemotePathFinderResource;

Json::Value vemo::core::JsonCodec<RemotePathFinderResource>::encode(const RemotePathFinderResource& resource)
{
    Json::Value out;
    out["eyeshot_map"] = toJson(resource.eyeshot_map);
    out["map_pose"] = toJson(resource.map_pose);
    // Copied from the member just written, so the two keys cannot differ.
    out["map_robot_pose"] = out["map_pose"];
    return out;
}

RemotePathFinderResource vemo::core::JsonCodec<RemotePathFinderResource>::decode(const Json::Value& json)
{
    RemotePathFinderResource resource;
    resource.eyeshot_map = fromJson<vemo::features::location_provider::BitmapMap>(memberOrNull(json, "eyeshot_map"));
    // "map_pose" wins when both keys exist; with neither, the pose keeps its default.
    // map_is_update stays false after decoding.
    if (const Json::Value* pose = findMember(json, "map_pose")) {
        resource.map_pose = fromJson<Pose>(*pose);
    } else if (const Json::Value* robotPose = findMember(json, "map_robot_pose")) {
        resource.map_pose = fromJson<Pose>(*robotPose);
    }
    return resource;
}
