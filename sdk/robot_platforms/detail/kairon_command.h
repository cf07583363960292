// One row of a robot command table: one operation, typed by its result and
// arguments, so a word or route cannot be sent with another result's decoder.
// It holds the command protocol's word and "args" form and the REST route; the
// clients differ only in which column they send. Rows are constants of the
// command groups; read from any thread.
#pragma once

#include "robot_platforms/detail/kairon_args_form.h"
#include "robot_platforms/detail/kairon_route.h"

namespace vemo::robot_platforms::detail {

template <typename Signature>
struct KaironCommand;

// {"getpose"}, {"setlocalization", named("value"), {"PUT", "locationprovider/maplocalization", bare}}.
template <typename Result, typename... Args>
struct KaironCommand<Result(Args...)> {
    using ResultType = Result;

    // Null: the command protocol has no word; its client answers at once with
    // "Unsupported Command" and the default result.
    const char* word = nullptr;
    KaironArgsForm<Args...> args{};
    KaironRoute<Args...> route{};
};

} // namespace vemo::robot_platforms::detail
