// Turns a reply's "result" into the operation's result type through the JSON
// entry points; the one decoding rule of every reply. Pure; runs on the
// connection's IO thread.
#pragma once

#include "robot_platforms/detail/kairon_json_converters.h"
#include "robot_platforms/kairon/kairon_error_table.h"

#include <exception>
#include <stdexcept>
#include <vector>

namespace vemo::robot_platforms::detail {

// The kairon value of a reply that does not read as the result type.
inline constexpr int replyParseInvalidValue = static_cast<int>(kairon::KaironErrorValue::parseInvalid);

template <typename T>
struct KaironReplyDecoder {
    static T decode(const Json::Value& result) { return fromJsonEntry<T>(result); }
};

// A list reply must be a list: a number, text or boolean would otherwise read
// as an empty list and look like success. Byte blobs are strings.
template <typename T>
void requireListShape(const Json::Value& result)
{
    if (!std::is_same<T, std::vector<uint8_t>>::value && !(result.isArray() || result.isObject() || result.isNull()))
        throw std::invalid_argument("value");
}

template <typename E>
struct KaironReplyDecoder<std::vector<E>> {
    static std::vector<E> decode(const Json::Value& result)
    {
        requireListShape<std::vector<E>>(result);
        return fromJsonEntry<std::vector<E>>(result);
    }
};

// False when the result cannot be read as T; `value` is then left untouched.
template <typename T>
bool decodeReply(const Json::Value& result, T& value)
{
    try {
        value = KaironReplyDecoder<T>::decode(result);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace vemo::robot_platforms::detail
