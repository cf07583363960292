/*
 * Carries a transform as 16 numbers, and the map of all cameras on top of it through the shared
 * payload-map helpers.
 */
#include "message/depth_camera/camera_extrinsics.h"

#include "system/codec/json_payload_map.h"

#include <stdexcept>

using vemo::message::depth_camera::CameraExtrinsicsMap;

Json::Value vemo::core::JsonCodec<Eigen::Matrix4d>::encode(const Eigen::Matrix4d& m) {
    Json::Value out(Json::arrayValue);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out.append(m(r, c));
        }
    }
    return out;
}

Eigen::Matrix4d vemo::core::JsonCodec<Eigen::Matrix4d>::decode(const Json::Value& json) {
    if (!json.isArray()) {
        return Eigen::Matrix4d::Identity();
    }
    // Without this check a short array would end in zeros, as jsoncpp reads a missing element as
    // null and null as 0.
    if (json.size() != 16) {
        throw std::invalid_argument("value");
    }
    Eigen::Matrix4d m;
    for (Json::ArrayIndex i = 0; i < 16; ++i) {
        // Element 7 lands in row 7 / 4 = 1, column 7 % 4 = 3, which is the y translation.
        m(i / 4, i % 4) = json[i].asDouble();
    }
    return m;
}

Json::Value vemo::core::JsonCodec<CameraExtrinsicsMap>::encode(const CameraExtrinsicsMap& value) {
    return encodePayloadMap(value);
}

CameraExtrinsicsMap vemo::core::JsonCodec<CameraExtrinsicsMap>::decode(const Json::Value& json) {
    return decodePayloadMap<Eigen::Matrix4d>(json);
}
