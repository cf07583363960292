// Turns the body of a REST reply with a 2xx status into the operation's result
// type: JSON bodies through the reader of outside text and the type's REST
// form where it has one, otherwise the command protocol's decoder; the map
// download as a binary map package. The one decoding rule of every REST reply.
// Pure; runs on the REST connection's worker thread.
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_reply_decoder.h"
#include "robot_platforms/detail/kairon_rest_form.h"

#include <cstdint>
#include <exception>
#include <vector>

namespace vemo::robot_platforms::detail {

// The root value of a JSON body as T; throws when it does not read.
template <typename T>
struct KaironRestValue {
    static T decode(const Json::Value& root)
    {
        if constexpr (KaironHasRestForm<T>::value)
            return core::fromRestJson<T>(root);
        else
            return KaironReplyDecoder<T>::decode(root);
    }
};

template <typename E>
struct KaironRestValue<std::vector<E>> {
    static std::vector<E> decode(const Json::Value& root)
    {
        if constexpr (KaironHasRestForm<std::vector<E>>::value) {
            requireListShape<std::vector<E>>(root);
            return core::fromRestJson<std::vector<E>>(root);
        } else {
            return KaironReplyDecoder<std::vector<E>>::decode(root);
        }
    }
};

// JsonCpp's asInt of the root, not 0: true, 1 and 2.5 are true, null and 0.5
// false; a string, array, object or a number past 32 bits is refused.
template <>
struct KaironRestValue<bool> {
    static bool decode(const Json::Value& root) { return root.asInt() != 0; }
};

// The root's "code", 0 when absent (an empty object or null); any other root is
// refused.
template <>
struct KaironRestValue<core::ActionStatus> {
    static core::ActionStatus decode(const Json::Value& root);
};

// False when the body is not one JSON value (an empty body is not).
bool parseRestBody(const std::vector<uint8_t>& body, Json::Value& root);

// False when the body does not read as T; `value` is then left untouched.
template <typename T>
struct KaironRestDecoder {
    static bool decode(const std::vector<uint8_t>& body, T& value)
    {
        Json::Value root;
        if (!parseRestBody(body, root))
            return false;
        try {
            value = KaironRestValue<T>::decode(root);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
};

// The binary map package: its map, whatever its flags and kind say; the kinds
// the package refuses fail.
template <>
struct KaironRestDecoder<features::location_provider::Map> {
    static bool decode(const std::vector<uint8_t>& body, features::location_provider::Map& map);
};

} // namespace vemo::robot_platforms::detail
