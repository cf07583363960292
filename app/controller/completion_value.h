// The value type a robot client operation completes with, read from its last
// parameter (its completion callback): void for operations without a result.
// Lets the controller forward an operation without restating its types.
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"

#include <tuple>
#include <type_traits>

namespace vemo::robot_platforms::kairon::ctrl {

template <typename Callback>
struct CompletionValueOfCallback;

template <typename T>
struct CompletionValueOfCallback<boost::function<void(const boost::system::error_code&, const T&)>> {
    using type = T;
};

template <>
struct CompletionValueOfCallback<boost::function<void(const boost::system::error_code&)>> {
    using type = void;
};

template <typename... Params>
using CompletionValueOf = typename CompletionValueOfCallback<
    std::decay_t<std::tuple_element_t<sizeof...(Params) - 1, std::tuple<Params...>>>>::type;

} // namespace vemo::robot_platforms::kairon::ctrl
