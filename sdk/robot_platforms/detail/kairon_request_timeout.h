// How long a robot request waits for its answer when its sender sets no
// time-out of its own, in a header of its own for the settings that name it
// without the connection's. Any thread.
#pragma once

namespace vemo::robot_platforms::detail {

constexpr int kaironRequestTimeoutMs = 60000;

} // namespace vemo::robot_platforms::detail
