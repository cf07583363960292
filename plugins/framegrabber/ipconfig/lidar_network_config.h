// What the IP and DHCP flows decide: which models accept them, a dotted quad
// read strictly (four numbers from 0 to 255), the 12-byte record, and the
// port in a lidar's "address:port" name. Pure; any thread.
#pragma once

#include "framegrabber/lidar/i_lidar.h"

#include <boost/optional.hpp>

#include <array>
#include <cstdint>

namespace vemo::kairon::pilot_deck {

using Octets = std::array<uint8_t, 4>;

bool acceptsIpConfig(const QString& model);
bool acceptsDhcp(const QString& model);
boost::optional<Octets> parseDottedQuad(const QString& text);
// Each group's first octet first on the wire.
LidarIpConfig ipConfigOf(const Octets& address, const Octets& mask, const Octets& gateway);
// The last ":" part read in base 10; 0 when it is not a number.
int portOfLidarName(const QString& name);

} // namespace vemo::kairon::pilot_deck
