// How an operation's arguments become one JSON value: nothing (null), one
// argument on its own ("bare"), an object of named arguments, or a builder
// function for the odd ones. Forms are constants of the command rows; they are
// applied by kairon_command_args.h. Any thread.
#pragma once

#include <json/value.h>

#include <array>
#include <cstddef>

namespace vemo::robot_platforms::detail {

enum class KaironArgsKind {
    Null,
    Bare,
    Named,
    Built,
    // Routes only: the same form as the command's "args".
    AsCommand,
};

// named("value", "kind"): {"kind": ..., "value": ...}, one name per argument in
// argument order; a null name leaves that argument out (it travels elsewhere,
// for example in a path). An empty optional argument is left out too.
template <std::size_t N>
struct KaironArgNames {
    std::array<const char*, N> names;
};
template <typename... Names>
constexpr KaironArgNames<sizeof...(Names)> named(Names... names)
{
    return {{names...}};
}

// bareAt(i): argument i is the whole value; `bare` is the only argument.
struct KaironBareArg {
    std::size_t index;
};
constexpr KaironBareArg bareAt(std::size_t index) { return {index}; }
inline constexpr KaironBareArg bare{0};

struct KaironNullArgs {};
inline constexpr KaironNullArgs nullArgs{};

template <typename... Args>
struct KaironArgsForm {
    using Builder = Json::Value (*)(const Args&...);

    constexpr KaironArgsForm() = default;
    constexpr KaironArgsForm(KaironNullArgs) {}
    // An index past the arguments does not compile in a constant row.
    constexpr KaironArgsForm(KaironBareArg arg)
        : kind(KaironArgsKind::Bare), index(arg.index < sizeof...(Args) ? arg.index : throw "no such argument")
    {
    }
    constexpr KaironArgsForm(KaironArgNames<sizeof...(Args)> argNames)
        : kind(KaironArgsKind::Named), names(argNames.names)
    {
    }
    constexpr KaironArgsForm(Builder builder) : kind(KaironArgsKind::Built), build(builder) {}
    static constexpr KaironArgsForm asCommand()
    {
        KaironArgsForm form;
        form.kind = KaironArgsKind::AsCommand;
        return form;
    }

    KaironArgsKind kind = KaironArgsKind::Null;
    std::size_t index = 0;
    std::array<const char*, sizeof...(Args)> names{};
    Builder build = nullptr;
};

} // namespace vemo::robot_platforms::detail
