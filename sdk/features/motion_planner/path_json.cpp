/*
 * Writes a path as an object with one point list and reads it back; the REST codec forwards to the
 * plain one.
 */
#include "features/motion_planner/path_json.h"

#include "system/codec/json_record.h"

using vemo::features::motion_planner::Path;

Json::Value vemo::core::JsonCodec<Path>::encode(const Path& path)
{
    Json::Value out;
    // Null is tested first because getPoints() throws on a null handle.
    out["path_points"] = path.isNull() ? Json::Value() : toJson(path.getPoints());
    return out;
}

Path vemo::core::JsonCodec<Path>::decode(const Json::Value& json)
{
    // The result is never a null handle.
    return Path(fromJson<std::vector<Location>>(memberOrNull(json, "path_points")));
}

Json::Value vemo::core::RestJsonCodec<Path>::encode(const Path& path) { return toJson(path); }
Path vemo::core::RestJsonCodec<Path>::decode(const Json::Value& json) { return fromJson<Path>(json); }
