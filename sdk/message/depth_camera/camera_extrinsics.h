// The mounting of a depth camera on the robot: a 4x4 homogeneous transform,
// one flat array of 16 numbers row by row; and the extrinsics of all cameras
// keyed by camera name, as {"payload": {name: matrix}}. Pure functions.
#pragma once

#include "system/codec/json_codec.h"

#include <Eigen/Core>

#include <map>
#include <string>

namespace vemo::message::depth_camera {

using CameraExtrinsicsMap = std::map<std::string, Eigen::Matrix4d>;

} // namespace vemo::message::depth_camera

// A non-array reads as identity; an array of other than 16 elements is refused
// with std::invalid_argument("value").
VEMO_DECLARE_JSON_CODEC(Eigen::Matrix4d)
VEMO_DECLARE_JSON_CODEC(vemo::message::depth_camera::CameraExtrinsicsMap)
