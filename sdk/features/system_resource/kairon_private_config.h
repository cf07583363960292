// One private configuration entry of the robot, its content carried unread.
// Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>
#include <string>

namespace vemo::features::system_resource {

// The robot's configuration kinds; travels as its integer.
enum class PrivateConfigType : int32_t {};
// The robot's motion strategy is its private configuration of this type.
inline constexpr PrivateConfigType motionStrategyConfig{2};

struct KaironPrivateConfig {
    PrivateConfigType type{};
    std::string id;
    Json::Value config;
};

} // namespace vemo::features::system_resource

VEMO_DECLARE_JSON_CODEC(vemo::features::system_resource::KaironPrivateConfig)
