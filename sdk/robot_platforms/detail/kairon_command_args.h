// Builds the "args" of a robot request: an object from key/value pairs, in the
// order given (argsObject("value", true, "kind", 10) gives {"kind": 10, "value":
// true} once written), or an array. Values go through the JSON entry points.
// Any thread.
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

// An array "args", one element per value in the order given.
template <typename... Values>
Json::Value argsArray(const Values&... values)
{
    Json::Value args(Json::arrayValue);
    (args.append(toJsonEntry(values)), ...);
    return args;
}

// The "args" of a command without arguments: null, never {}.
inline Json::Value noArgs() { return Json::Value(); }

} // namespace vemo::robot_platforms::detail
