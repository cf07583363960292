// The completion of one result type: the reply decoders of that type (command
// protocol and REST) in front of the caller's callback. Built by the row's
// call; runs where the client completes (see KaironCompletion).
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_completion.h"
#include "robot_platforms/detail/kairon_reply_decoder.h"
#include "robot_platforms/detail/kairon_rest_decoder.h"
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

    // A result-less operation completes without reading anything.
    void reply(const boost::system::error_code& error, const Json::Value& result) const override
    {
        if constexpr (std::is_void<T>::value) {
            callback_(error);
        } else {
            T value{};
            finish(error, decodeReply(result, value), value);
        }
    }

    void restReply(const boost::system::error_code& error, const std::vector<uint8_t>& body) const override
    {
        if constexpr (std::is_void<T>::value) {
            callback_(error);
        } else {
            T value{};
            finish(error, KaironRestDecoder<T>::decode(body, value), value);
        }
    }

private:
    template <typename U>
    void finish(const boost::system::error_code& error, bool decoded, const U& value) const
    {
        if (decoded)
            callback_(error, value);
        else
            callback_(kairon::kaironError(replyParseInvalidValue), U{});
    }

    KaironCallback<T> callback_;
};

} // namespace vemo::robot_platforms::detail
