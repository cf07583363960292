// Whether a value has a REST form of its own (core::RestJsonCodec<T>): the REST
// client then writes and reads it in that form, and in the form both protocols
// share otherwise. The form is seen only where its header is included, as with
// every codec. Compile time only.
#pragma once

#include "core/rest_json_codec.h"

#include <type_traits>
#include <utility>

namespace vemo::robot_platforms::detail {

template <typename T, typename = void>
struct KaironHasRestForm : std::false_type {};
template <typename T>
struct KaironHasRestForm<T, std::void_t<decltype(core::RestJsonCodec<T>::decode(std::declval<const Json::Value&>()))>>
    : std::true_type {};

} // namespace vemo::robot_platforms::detail
