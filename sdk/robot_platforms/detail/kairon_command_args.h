// Builds the JSON value of a request from an operation's arguments: the forms
// of the command rows (kairon_args_form.h) applied with one protocol's value
// encoding, and the object and array helpers of the rows' builder functions
// (argsObject("value", true, "kind", 10) gives {"kind": 10, "value": true} once
// written). Any thread.
#pragma once

#include "robot_platforms/detail/kairon_args_form.h"
#include "robot_platforms/detail/kairon_json_converters.h"
#include "robot_platforms/detail/kairon_rest_form.h"

#include <cstddef>
#include <stdexcept>

namespace vemo::robot_platforms::detail {

// The REST interface writes a few values in forms of its own (lines); the
// command protocol and the REST interface share every other one.
enum class KaironCodec { Command, Rest };

// A row whose builder reads an argument without a JSON form of its own never
// reaches the throw: a named or bare form of such an argument is a row fault.
template <typename T>
Json::Value encodeArg(KaironCodec codec, const T& value)
{
    if constexpr (KaironHasRestForm<T>::value) {
        if (codec == KaironCodec::Rest)
            return core::toRestJson(value);
    }
    (void)codec;
    if constexpr (KaironJsonEncodable<T>::value)
        return toJsonEntry(value);
    else
        throw std::logic_error("argument without a JSON form");
}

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

template <typename T>
void addNamedArg(Json::Value& args, const char* name, KaironCodec codec, const T& value)
{
    if (name != nullptr)
        args[name] = encodeArg(codec, value);
}

template <typename T>
void addNamedArg(Json::Value& args, const char* name, KaironCodec codec, const boost::optional<T>& value)
{
    if (name != nullptr && value)
        args[name] = encodeArg(codec, value);
}

// The value of one form; a form of the kind AsCommand is resolved by the caller.
template <typename... Args>
Json::Value buildArgs(const KaironArgsForm<Args...>& form, KaironCodec codec, const Args&... args)
{
    (void)codec;
    Json::Value out;
    switch (form.kind) {
    case KaironArgsKind::Bare: {
        std::size_t i = 0;
        ((i++ == form.index ? (out = encodeArg(codec, args), 0) : 0), ...);
        (void)i;
        break;
    }
    case KaironArgsKind::Named: {
        std::size_t i = 0;
        (addNamedArg(out, form.names[i++], codec, args), ...);
        (void)i;
        break;
    }
    case KaironArgsKind::Built:
        out = form.build(args...);
        break;
    case KaironArgsKind::Null:
    case KaironArgsKind::AsCommand:
        break;
    }
    return out;
}

} // namespace vemo::robot_platforms::detail
