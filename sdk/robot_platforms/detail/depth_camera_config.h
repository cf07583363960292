// The depth cameras' part of the robot configuration (JSON): reading the
// cameras' settings from it, writing given settings into it, and the lidar
// pose and landmark switch beside them. Pure functions, any thread; the
// configuration is outside input, and a number held in an array or an object
// throws Json::LogicError as the JSON library does.
#pragma once

#include "core/pose.h"
#include "message/depth_camera/depth_camera_setting.h"

#include <boost/optional.hpp>
#include <json/value.h>

#include <cstdint>
#include <map>

namespace vemo::robot_platforms::detail {

using DepthCameraSettings = std::map<int32_t, message::depth_camera::DepthCameraSetting>;

// Null is 0, integers, reals and booleans are their value, text is a number
// with optional units (false, `out` unchanged, when it is none).
bool readJsonNumberAsFloat(const Json::Value& json, float& out);
// The zero pose with each of "x", "y", "z", "roll", "yaw", "pitch" that reads as a number.
core::Pose readInstallationPose(const Json::Value& json);

// The lidar's installation pose (zero when the configuration names none) when
// the configuration has an object "lidar", an object "base" with an array
// "sensors", and any "installation_pose" of the lidar is an object; none otherwise.
boost::optional<core::Pose> depthCameraConfigLidarPose(const Json::Value& config);
// Every "depth_camera" entry of "sensors", by id; the first of two with one id wins.
DepthCameraSettings readDepthCameraSettings(const Json::Value& config);
// Each setting into the first "depth_camera" entry with its id, or a new entry.
void writeDepthCameraSettings(Json::Value& config, const DepthCameraSettings& settings);
// "landmark": {"enable_use_new_depth_camera_landmark_generation_method": true}.
bool usesNewLandmarkMethod(const Json::Value& config);

} // namespace vemo::robot_platforms::detail
