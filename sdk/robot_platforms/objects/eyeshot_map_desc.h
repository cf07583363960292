// The robot's eyeshot map as its diagnosis topic carries it: a grid whose cell
// bytes hold one flag per sensor kind, and the pose the grid was taken at.
// Copies share the grid's cells. Plain value, one thread at a time.
#pragma once

#include "core/pose.h"
#include "features/location_provider/bitmap_map.h"
#include "system/codec/json_codec.h"

namespace vemo::robot_platforms::objects {

struct EyeshotMapDesc {
    features::location_provider::BitmapMap map;
    core::Pose pose;
};

} // namespace vemo::robot_platforms::objects

// Decoding reads the grid from "eyeshot_map" and the pose from "map_pose",
// else "map_robot_pose", else all zero; a missing grid key reads as zero or
// empty. Encoding writes "eyeshot_map" and "map_pose".
VEMO_DECLARE_JSON_CODEC(vemo::robot_platforms::objects::EyeshotMapDesc)
