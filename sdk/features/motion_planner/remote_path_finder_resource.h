// What a remote path finder is given: the eyeshot map, the map pose and
// whether the map is an update.
// Plain value (the map is a shared handle), any thread.
#pragma once

#include "system/codec/json_codec.h"
#include "core/pose.h"
#include "features/location_provider/bitmap_map.h"

namespace vemo::features::motion_planner {

struct RemotePathFinderResource {
    location_provider::BitmapMap eyeshot_map;
    core::Pose map_pose;
    bool map_is_update = false;  // whether the eyeshot map is an update
};

} // namespace vemo::features::motion_planner

// {"eyeshot_map" (no "type"), "map_pose", "map_robot_pose": the same pose};
// the pose is read from "map_pose", else "map_robot_pose". The update flag is
// not part of this form: the path-finder request sends it beside the map.
VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::RemotePathFinderResource)
