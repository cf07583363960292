// The call of one row with its arguments and callback, for the row's own
// result and argument types: references only, built on the stack of the
// operation that sends it (see KaironRowCall).
#pragma once

#include "robot_platforms/detail/kairon_command.h"
#include "robot_platforms/detail/kairon_command_args.h"
#include "robot_platforms/detail/kairon_row_call.h"
#include "robot_platforms/detail/kairon_typed_completion.h"

#include <memory>
#include <tuple>
#include <utility>

namespace vemo::robot_platforms::detail {

// Presents one table row in both forms, command protocol and REST, from the same arguments. Row,
// callback and arguments are held by reference, so all must outlive this object; only what
// completion() returns may be kept longer, as it owns the callback.
template <typename Result, typename... Args>
class KaironTypedRowCall final : public KaironRowCall {
public:
    using Row = KaironCommand<Result(Args...)>;

    KaironTypedRowCall(const Row& row, KaironCallback<Result>& callback, const Args&... args)
        : row_(row), callback_(callback), args_(args...)
    {
    }

    const char* word() const override { return row_.word; }
    Json::Value commandArgs() const override { return build(row_.args, KaironCodec::Command); }

    const char* method() const override { return row_.route.method; }
    std::string path() const override
    {
        // The row's fixed path comes first; a tail function, when the row has one, appends a part
        // made from the arguments.
        std::string path = row_.route.path;
        if (row_.route.tail != nullptr)
            path += std::apply(row_.route.tail, args_);
        return path;
    }
    Json::Value routeBody() const override
    {
        // A route marked AsCommand reuses the form of the command arguments, but still encodes it
        // with the REST codec.
        const auto& form = row_.route.body.kind == KaironArgsKind::AsCommand ? row_.args : row_.route.body;
        return build(form, KaironCodec::Rest);
    }
    bool isUpload() const override { return row_.route.upload != nullptr; }
    bool uploadBody(std::vector<uint8_t>& body) const override
    {
        // False without an upload function, and the body is then left untouched.
        return row_.route.upload != nullptr &&
               std::apply([&](const Args&... args) { return row_.route.upload(body, args...); }, args_);
    }

    bool isLargeTransfer() const override { return row_.route.large; }

    KaironCompletion completion() override
    {
        // Moves the caller's callback out, so call this once per row call: a second completion
        // would get a moved-from callback.
        return KaironCompletion(std::make_shared<const KaironTypedCompletion<Result>>(std::move(callback_)));
    }

private:
    Json::Value build(const KaironArgsForm<Args...>& form, KaironCodec codec) const
    {
        return std::apply([&](const Args&... args) { return buildArgs(form, codec, args...); }, args_);
    }

    const Row& row_;
    KaironCallback<Result>& callback_;
    // A tuple of references avoids copying large arguments; std::apply unpacks it for each
    // builder.
    std::tuple<const Args&...> args_;
};

} // namespace vemo::robot_platforms::detail
