// The REST interface's own JSON forms of values that the command protocol
// writes differently: lines as objects, the platform version as a bare string.
// toRestJson / fromRestJson dispatch to RestJsonCodec<T>; the REST client is
// the caller. Pure functions, any thread.
#pragma once

#include <json/json.h>

#include <vector>

namespace vemo::core {

// Deliberately undefined: a type without a REST form does not compile.
template <typename T>
struct RestJsonCodec;

template <typename T>
Json::Value toRestJson(const T& value) {
    return RestJsonCodec<T>::encode(value);
}

template <typename T>
T fromRestJson(const Json::Value& json) {
    return RestJsonCodec<T>::decode(json);
}

struct Line;

} // namespace vemo::core

namespace vemo::features::motion_planner {
class Path;
}

namespace vemo::robot_platforms::detail::objects {
struct KaironKdkVersionInfo;
}

#define VEMO_DECLARE_REST_JSON_CODEC(...)                            \
    template <>                                                      \
    struct vemo::core::RestJsonCodec<__VA_ARGS__> {                  \
        static Json::Value encode(const __VA_ARGS__& value);         \
        static __VA_ARGS__ decode(const Json::Value& json);          \
    };

// {"id", "startp": {"x","y"}, "endp": {"x","y"}}; a list is an array of them.
VEMO_DECLARE_REST_JSON_CODEC(vemo::core::Line)
VEMO_DECLARE_REST_JSON_CODEC(std::vector<vemo::core::Line>)
// {"path_points": location list}, as in the command protocol.
VEMO_DECLARE_REST_JSON_CODEC(vemo::features::motion_planner::Path)
// The bare version string; the timestamp does not travel.
VEMO_DECLARE_REST_JSON_CODEC(vemo::robot_platforms::detail::objects::KaironKdkVersionInfo)
