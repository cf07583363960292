// The metadata of a multi-floor map: the map's "default" names the default
// floor's "order"; every layer carries its floor's "floor", "building" and
// "order", and the explore layer of every other floor its "transform". Shared
// by the multi-floor merge of the map file reader and the multi-floor editor.
// Pure, any thread.
#pragma once

#include "robot_platforms/objects/floor_map_file.h"

#include <string>

namespace vemo::robot_platforms::objects::floor_metadata {

inline constexpr const char* defaultFloor = "default";
inline constexpr const char* floor = "floor";
inline constexpr const char* building = "building";
inline constexpr const char* order = "order";
inline constexpr const char* transform = "transform";
// The one layer usage that carries "transform".
inline constexpr const char* transformUsage = "explore";

// The compact JSON text stored under "transform": {"x":1.0,"y":2.0,"z":0.0} and a line feed.
std::string transformText(const FloorMapFile::Transform& transform);

} // namespace vemo::robot_platforms::objects::floor_metadata
