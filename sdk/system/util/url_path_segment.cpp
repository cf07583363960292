/*
 * Turns caller text into request path text, throwing on unacceptable input instead of dropping
 * bytes. encodeWordPath cuts at each slash, checks the segment and passes it to encodePathSegment.
 * Word bytes are all unreserved, so an accepted path comes out unchanged.
 */
#include "system/util/url_path_segment.h"

#include <stdexcept>

namespace vemo::system::util {

namespace {

bool isAsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isUnreserved(unsigned char c) { return isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

bool isWordByte(unsigned char c) { return isAsciiAlnum(c) || c == '_'; }

// The fixed message keeps the rejected text out of the exception.
[[noreturn]] void refuse() { throw std::invalid_argument("path"); }

} // namespace

std::string encodePathSegment(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    // "." and ".." would be folded away with the segment before them.
    if (text == "." || text == "..")
        return text == "." ? "%2E" : "%2E%2E";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F)
            refuse();
        // "%" is not unreserved, so text that is already encoded gets encoded again: "%20" becomes
        // "%2520".
        if (isUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string encodeWordPath(const std::string& text)
{
    // The loop would refuse empty text as an empty segment.
    if (text.empty())
        return text;
    std::string out;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type end = text.find('/', start);
        const std::string segment = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Catches leading, doubled and trailing slashes. For "a/" start equals text.size(), where
        // substr still validly returns "".
        if (segment.empty())
            refuse();
        for (const char ch : segment) {
            if (!isWordByte(static_cast<unsigned char>(ch)))
                refuse();
        }
        out += encodePathSegment(segment);
        if (end == std::string::npos)
            return out;
        out += '/';
        start = end + 1;
    }
}

} // namespace vemo::system::util
