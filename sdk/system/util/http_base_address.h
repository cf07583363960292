// The front of every robot URL as an operator or the discovery gives it:
// an optional "http://" or "https://", a host name, an IPv4 address or a
// bracketed IPv6 address, and an optional ":port". Nothing else is accepted (no
// path, query, fragment or user info), so outside text cannot choose another
// protocol or another host. Pure; any thread.
#pragma once

#include <boost/optional.hpp>

#include <cstdint>
#include <string>

namespace vemo::system::util {

struct HttpBaseAddress {
    std::string scheme;  // "http" or "https"; "http" when the text names none
    std::string host;    // as written, brackets of an IPv6 address included
    boost::optional<uint16_t> port;
};

// "robot-7.local" => http, robot-7.local; "https://[fe80::1]:8443" => https, [fe80::1], 8443.
boost::optional<HttpBaseAddress> parseHttpBaseAddress(const std::string& text);

} // namespace vemo::system::util
