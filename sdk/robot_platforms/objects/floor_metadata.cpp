/*
 * Builds the "transform" metadata text of a floor.
 */
#include "robot_platforms/objects/floor_metadata.h"

#include "system/util/json_text.h"

#include <json/json.h>

namespace vemo::robot_platforms::objects::floor_metadata {

std::string transformText(const FloorMapFile::Transform& transform)
{
    Json::Value json(Json::objectValue);
    // Widening keeps the float's exact value: 0.5 stays 0.5, but 0.1f becomes about 0.100000001.
    json["x"] = double(transform.x);
    json["y"] = double(transform.y);
    json["z"] = double(transform.z);
    return system::util::compactJsonText(json) + "\n";
}

} // namespace vemo::robot_platforms::objects::floor_metadata
