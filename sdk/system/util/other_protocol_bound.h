// How much a peer may send before a client that expects its own protocol names
// it another protocol: bytes of which nothing could be read as that protocol,
// while nothing yet has been. Shared by the robot connection and the lidars.
#pragma once

#include <cstddef>

namespace vemo::system::util {

// Far more than any greeting, banner or error page, and a few seconds of
// a babbling peer; a robot's or lidar's own odd bytes before its first answer
// stay well below it.
inline constexpr std::size_t otherProtocolByteBound = std::size_t(64) * 1024;

} // namespace vemo::system::util
