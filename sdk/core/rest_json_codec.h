// The REST interface's own JSON forms of values that the command protocol
// writes differently: lines as objects here, the others beside their types.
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

#define VEMO_DECLARE_REST_JSON_CODEC(...)                            \
    template <>                                                      \
    struct vemo::core::RestJsonCodec<__VA_ARGS__> {                  \
        static Json::Value encode(const __VA_ARGS__& value);         \
        static __VA_ARGS__ decode(const Json::Value& json);          \
    };

// {"id", "startp": {"x","y"}, "endp": {"x","y"}}; a list is an array of them.
VEMO_DECLARE_REST_JSON_CODEC(vemo::core::Line)
VEMO_DECLARE_REST_JSON_CODEC(std::vector<vemo::core::Line>)
