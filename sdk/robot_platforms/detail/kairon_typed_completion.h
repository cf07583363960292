// The completion of one result type: the reply decoder of that type in front
// of the caller's callback. Built by the row's call; runs where the client
// completes (see KaironCompletion).
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_completion.h"
#include "robot_platforms/detail/kairon_reply_decoder.h"
#include "robot_platforms/kairon/kairon_error_category.h"

#include <type_traits>
#include <utility>

namespace vemo::robot_platforms::detail {

template <typename T>
class KaironTypedCompletion final : public KaironCompletion::Target {
public:
    explicit KaironTypedCompletion(KaironCallback<T> callback) : callback_(std::move(callback)) {}

    void fail(const boost::system::error_code& error) const override
    {
        if constexpr (std::is_void<T>::value)
            callback_(error);
        else
            callback_(error, T{});
    }

    void reply(const boost::system::error_code& error, const Json::Value& result) const override
    {
        if constexpr (std::is_void<T>::value) {
            callback_(error);
        } else {
            T value{};
            if (decodeReply(result, value))
                callback_(error, value);
            else
                callback_(boost::system::error_code(replyParseInvalidValue, kairon::kairon_category()), T{});
        }
    }

private:
    KaironCallback<T> callback_;
};

} // namespace vemo::robot_platforms::detail
