/*
 * Converts the eyeshot map and its pose to and from JSON. Encoding writes only the "map_pose" key,
 * so a pose read under "map_robot_pose" moves to "map_pose" when written back.
 */
#include "robot_platforms/objects/eyeshot_map_desc.h"

#include "features/location_provider/map_json.h"
#include "system/codec/json_record.h"

using vemo::robot_platforms::objects::EyeshotMapDesc;

Json::Value vemo::core::JsonCodec<EyeshotMapDesc>::encode(const EyeshotMapDesc& value)
{
    Json::Value out;
    out["eyeshot_map"] = toJson(value.map);
    out["map_pose"] = toJson(value.pose);
    return out;
}

EyeshotMapDesc vemo::core::JsonCodec<EyeshotMapDesc>::decode(const Json::Value& json)
{
    EyeshotMapDesc value;
    value.map = fromJson<features::location_provider::BitmapMap>(memberOrNull(json, "eyeshot_map"));
    const Json::Value* pose = findMember(json, "map_pose");
    // The second key is looked up only when the first is not found.
    if (pose == nullptr) pose = findMember(json, "map_robot_pose");
    if (pose != nullptr) value.pose = fromJson<Pose>(*pose);
    return value;
}
