// Builds the "args" object of a robot request from key/value pairs, in the
// order given: argsObject("value", true, "kind", 10) gives {"kind": 10, "value":
// true} once written. Values go through the JSON entry points. Any thread.
#pragma once

#include "robot_platforms/detail/kairon_json_converters.h"

namespace vemo::robot_platforms::detail {

inline void addArgs(Json::Value&) {}

template <typename T, typename... Rest>
void addArgs(Json::Value& args, const char* key, const T& value, const Rest&... rest)
{
    args[key] = toJsonEntry(value);
    addArgs(args, rest...);
}

// Starts from null, so the first member makes it an object.
template <typename... Pairs>
Json::Value argsObject(const Pairs&... pairs)
{
    Json::Value args;
    addArgs(args, pairs...);
    return args;
}

// The "args" of a command without arguments: null, never {}.
inline Json::Value noArgs() { return Json::Value(); }

} // namespace vemo::robot_platforms::detail
