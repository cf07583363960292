// The first request id of a robot connection: a multiple of 65,536 below 2^31,
// drawn from the monotonic clock. Any thread.
#pragma once

#include <cstdint>

namespace vemo::robot_platforms::detail {

// A generator of its own: other users of the C library's generator are not reseeded.
uint32_t firstRequestId();

} // namespace vemo::robot_platforms::detail
