// The depth cameras' scan flattened to polar points (distance, angle and, in
// the second form, height and safe distance) with the robot pose of the scan.
// Objects in replies; packed 8- or 16-byte records when published as a
// diagnosis message. Plain values, any thread.
#pragma once

#include "core/pose.h"

#include <vector>

namespace vemo::message::depth_camera {

struct FlattenDepthCameraPoint {
    float dist = 0;   // metres
    float angle = 0;  // radians
};

struct FlattenDepthCameraPointV2 {
    float dist = 0;
    float angle = 0;
    float height = 0;
    float safe_distance = 0;
};

struct FlattenDepthCameraScan {
    std::vector<FlattenDepthCameraPoint> points;
    core::Pose pose;
};

struct FlattenDepthCameraScanV2 {
    std::vector<FlattenDepthCameraPointV2> points;
    core::Pose pose;
};

// The packed forms: a blob string of the records back to back. Decoding keeps
// the whole records and drops trailing bytes.
Json::Value toPackedJson(const std::vector<FlattenDepthCameraPoint>& points);
Json::Value toPackedJson(const std::vector<FlattenDepthCameraPointV2>& points);
Json::Value toPackedJson(const FlattenDepthCameraPointV2& point);
std::vector<FlattenDepthCameraPoint> pointsFromPackedJson(const Json::Value& json);
std::vector<FlattenDepthCameraPointV2> pointsV2FromPackedJson(const Json::Value& json);
// The first record; std::runtime_error("invalid_data") when there is none.
FlattenDepthCameraPointV2 pointV2FromPackedJson(const Json::Value& json);

} // namespace vemo::message::depth_camera

VEMO_DECLARE_JSON_CODEC(vemo::message::depth_camera::FlattenDepthCameraPoint)
VEMO_DECLARE_JSON_CODEC(vemo::message::depth_camera::FlattenDepthCameraPointV2)
// {"scan": [point objects], "pose": pose}
VEMO_DECLARE_JSON_CODEC(vemo::message::depth_camera::FlattenDepthCameraScan)
VEMO_DECLARE_JSON_CODEC(vemo::message::depth_camera::FlattenDepthCameraScanV2)
