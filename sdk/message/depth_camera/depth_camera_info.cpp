/*
 * Describes cameras in two layers: a record codec for one descriptor, whose intrinsics and
 * extrinsics go through their own codecs, and a map codec that wraps the descriptors by camera
 * name using the payload-map helpers.
 */
#include "message/depth_camera/depth_camera_info.h"

#include "system/codec/json_payload_map.h"

using vemo::message::depth_camera::DepthCameraInfo;
using vemo::message::depth_camera::DepthCameraInfoMap;

VEMO_JSON_RECORD(DepthCameraInfo,
                 member("manufacturer", &DepthCameraInfo::manufacturer),
                 member("model", &DepthCameraInfo::model),
                 member("serialNumber", &DepthCameraInfo::serialNumber),
                 member("depthFrameWidth", &DepthCameraInfo::depthFrameWidth),
                 member("depthFrameHeight", &DepthCameraInfo::depthFrameHeight),
                 member("depthFps", &DepthCameraInfo::depthFps),
                 member("depthScale", &DepthCameraInfo::depthScale),
                 member("intrinsics", &DepthCameraInfo::intrinsics),
                 member("extrinsics", &DepthCameraInfo::extrinsics))

Json::Value vemo::core::JsonCodec<DepthCameraInfoMap>::encode(const DepthCameraInfoMap& value) {
    return encodePayloadMap(value);
}

DepthCameraInfoMap vemo::core::JsonCodec<DepthCameraInfoMap>::decode(const Json::Value& json) {
    // The element type is spelt out because it cannot be deduced from a JSON argument.
    return decodePayloadMap<DepthCameraInfo>(json);
}
