/*
 * Converts bytes to hexadecimal text and back, with UUID text as a dashed variant. Encoding goes
 * through appendHex and decoding through hexPair, so digit order and digit checks are the same for
 * plain and UUID text.
 */
#include "system/util/hex_text.h"

#include "system/util/detail/ascii.h"

#include <algorithm>

namespace vemo::system::util {
namespace {

const char lowerDigits[] = "0123456789abcdef";
const char upperDigits[] = "0123456789ABCDEF";

void appendHex(std::string& out, uint8_t byte, const char* digits)
{
    // The high half comes first: 0xAF gives digits[10], then digits[15], so "af" in lower case.
    out += digits[byte >> 4];
    out += digits[byte & 0x0f];
}

// -1 unless both characters are hexadecimal digits.
int hexPair(char high, char low)
{
    const int h = detail::hexDigitValue(high);
    const int l = detail::hexDigitValue(low);
    // Valid pairs give 0 to 255, so -1 cannot be mistaken for a byte: "1f" is 1 * 16 + 15 = 31.
    return (h < 0 || l < 0) ? -1 : h * 16 + l;
}

} // namespace

std::string bytesToHex(const void* bytes, size_t length, bool upperCase)
{
    const auto* in = static_cast<const uint8_t*>(bytes);
    std::string out;
    out.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) appendHex(out, in[i], upperCase ? upperDigits : lowerDigits);
    return out;
}

std::string hexEncode(const std::string& text)
{
    return bytesToHex(text.data(), text.size(), false);
}

std::string hexDecode(const std::string& text)
{
    if (text.size() % 2 != 0) return std::string();
    std::string out;
    out.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int value = hexPair(text[i], text[i + 1]);
        // One bad pair discards everything decoded so far. Callers cannot tell this from empty
        // input, which also gives "".
        if (value < 0) return std::string();
        out += static_cast<char>(value);
    }
    return out;
}

// bytes must point to at least 16 readable bytes; no length is passed to check.
std::string uuidToString(const uint8_t* bytes, bool upperCase)
{
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 make groups of 8, 4, 4, 4 and 12 digits: 32 digits
        // plus 4 dashes fill the 36 reserved.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        appendHex(out, bytes[i], upperCase ? upperDigits : lowerDigits);
    }
    return out;
}

bool uuidFromString(const std::string& text, std::vector<uint8_t>& bytes)
{
    std::string digits;
    // Dashes are dropped wherever they stand, so their positions are not checked.
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char c) { return c != '-'; });
    if (digits.size() != 32) return false;
    bytes.resize(16);
    for (size_t i = 0; i < 16; ++i) {
        const int value = hexPair(digits[2 * i], digits[2 * i + 1]);
        if (value < 0) return false;
        bytes[i] = static_cast<uint8_t>(value);
    }
    return true;
}

} // namespace vemo::system::util
