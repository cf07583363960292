// How much a peer may send before a client that expects its own protocol names
// it another protocol: bytes of which nothing could be read as that protocol,
// while nothing yet has been. Shared by the robot connection and the lidars.
#pragma once

#include <cstddef>

namespace vemo::system::util {

// More than any banner or error page another server answers with; a robot's
// or lidar's own odd bytes before its first answer stay far below it.
inline constexpr std::size_t otherProtocolByteBound = std::size_t(64) * 1024;

} // namespace vemo::system::util
