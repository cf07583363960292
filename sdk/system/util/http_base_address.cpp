/*
 * Splits a base address into scheme, host and port, reading from left to right and refusing the
 * whole text at the first part that does not fit. parseHttpBaseAddress takes the scheme, scanHost
 * finds where the host ends, and parsePort must accept all that follows the colon.
 */
#include "system/util/http_base_address.h"

#include "system/util/detail/ascii.h"

#include <cstddef>

namespace vemo::system::util {
namespace {

bool startsWithLower(const std::string& text, const char* prefix, std::size_t length)
{
    if (text.size() < length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        // Only the text is lowered, so prefix has to be given in lower case.
        if (detail::asciiLower(text[i]) != prefix[i])
            return false;
    }
    return true;
}

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

bool isIpv6Char(char c)
{
    return detail::hexDigitValue(c) >= 0 || c == ':' || c == '.';
}

// The host at `at`; returns the position after it, or npos.
std::size_t scanHost(const std::string& text, std::size_t at)
{
    if (at < text.size() && text[at] == '[') {
        const std::size_t close = text.find(']', at);
        // Refuses a missing closing bracket and the empty "[]". The characters inside are checked,
        // but not whether they form a valid address.
        if (close == std::string::npos || close == at + 1)
            return std::string::npos;
        for (std::size_t i = at + 1; i < close; ++i) {
            if (!isIpv6Char(text[i]))
                return std::string::npos;
        }
        return close + 1;
    }
    std::size_t end = at;
    while (end < text.size() && isNameChar(text[end]))
        ++end;
    // An empty host is refused, and so is one that starts with a dash or dot.
    if (end == at || text[at] == '-' || text[at] == '.')
        return std::string::npos;
    return end;
}

boost::optional<uint16_t> parsePort(const std::string& digits)
{
    // At most five digits keep value at 99999 or less, far from overflowing 32 bits, so the range
    // can be tested after the loop.
    bool digitsOnly = !digits.empty() && digits.size() <= 5;
    uint32_t value = 0;
    for (std::size_t i = 0; digitsOnly && i < digits.size(); ++i) {
        digitsOnly = digits[i] >= '0' && digits[i] <= '9';
        // "8443" builds up as 8, 84, 844, 8443. A character that is no digit still alters value
        // here, but digitsOnly is then false and the result is dropped.
        value = value * 10 + static_cast<uint32_t>(digits[i] - '0');
    }
    const bool valid = digitsOnly && value != 0 && value <= 65535;
    // One return that always holds a value keeps GCC's uninitialised-use check quiet.
    return boost::make_optional(valid, static_cast<uint16_t>(valid ? value : 0));
}

} // namespace

boost::optional<HttpBaseAddress> parseHttpBaseAddress(const std::string& text)
{
    HttpBaseAddress address;
    std::size_t at = 0;
    if (startsWithLower(text, "https://", 8)) {
        address.scheme = "https";
        at = 8;
    } else if (startsWithLower(text, "http://", 7)) {
        address.scheme = "http";
        at = 7;
    } else {
        address.scheme = "http";
    }
    const std::size_t hostEnd = scanHost(text, at);
    if (hostEnd == std::string::npos)
        return boost::none;
    address.host = text.substr(at, hostEnd - at);
    if (hostEnd == text.size())
        return address;
    // Only a port may follow the host, so a "/", "?" or "@" at this point refuses the text.
    if (text[hostEnd] != ':')
        return boost::none;
    // A colon with nothing after it gives an empty port text, which is refused too.
    address.port = parsePort(text.substr(hostEnd + 1));
    if (!address.port)
        return boost::none;
    return address;
}

} // namespace vemo::system::util
