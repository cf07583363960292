// The version of the robot's platform software and when it was reported.
// Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"
#include "core/rest_json_codec.h"

#include <cstdint>
#include <string>

namespace vemo::robot_platforms::detail::objects {

struct KaironKdkVersionInfo {
    uint64_t timestamp = 0;  // travels as its low 32 bits
    std::string kdk_version;
};

} // namespace vemo::robot_platforms::detail::objects

VEMO_DECLARE_JSON_CODEC(vemo::robot_platforms::detail::objects::KaironKdkVersionInfo)
// Over REST: the bare version string; the timestamp does not travel.
VEMO_DECLARE_REST_JSON_CODEC(vemo::robot_platforms::detail::objects::KaironKdkVersionInfo)
