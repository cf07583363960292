/*
 * Converts bytes to base64 text and back, three bytes to four characters at a time. Encoding pads
 * the last group with '='; decoding takes text with or without padding and sizes its output for
 * the largest case before trimming it.
 */
#include "system/util/base64.h"

#include <array>

namespace vemo::system::util {
namespace {

const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::array<uint8_t, 256> makeDecodeTable()
{
    // Bytes without an entry stay 0, the value of 'A', so decoding does not reject them.
    std::array<uint8_t, 256> table{};
    for (uint8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(alphabet[i])] = i;
    // Other spellings of the last two digits, accepted beside '+' and '/'.
    table['-'] = table['.'] = 62;
    table['_'] = table[','] = 63;
    return table;
}

const std::array<uint8_t, 256> decodeTable = makeDecodeTable();

uint32_t sextet(const char* text, size_t at)
{
    // Without the cast a negative char would index outside the table.
    return decodeTable[static_cast<uint8_t>(text[at])];
}

// Decodes `significant` (2 to 4) characters at `at` into significant - 1 bytes.
uint8_t* decodeGroup(const char* text, size_t at, size_t significant, uint8_t* out)
{
    uint32_t bits = 0;
    // Absent characters count as zero bits, so the shifts below suit any group.
    for (size_t i = 0; i < 4; ++i) bits = (bits << 6) | (i < significant ? sextet(text, at + i) : 0);
    for (size_t i = 0; i + 1 < significant; ++i) *out++ = static_cast<uint8_t>(bits >> (16 - 8 * i));
    return out;
}

} // namespace

void base64Encode(const void* bytes, size_t length, std::string& text)
{
    // The bound keeps the size computed below within what a string can hold. On this return the
    // text keeps its old content.
    if (bytes == nullptr || length == 0 || length > (text.max_size() / 4) * 3 - 2) return;
    const auto* in = static_cast<const uint8_t*>(bytes);
    text.resize(4 * ((length + 2) / 3));
    size_t out = 0;
    for (size_t i = 0; i < length; i += 3) {
        // A single last byte 0x4D gives "TQ==".
        const size_t left = length - i;
        const uint32_t bits = (uint32_t{in[i]} << 16) | (left > 1 ? uint32_t{in[i + 1]} << 8 : 0) |
                              (left > 2 ? uint32_t{in[i + 2]} : 0);
        text[out++] = alphabet[(bits >> 18) & 63];
        text[out++] = alphabet[(bits >> 12) & 63];
        text[out++] = left > 1 ? alphabet[(bits >> 6) & 63] : '=';
        text[out++] = left > 2 ? alphabet[bits & 63] : '=';
    }
}

std::string base64Encode(const void* bytes, size_t length)
{
    std::string text;
    base64Encode(bytes, length, text);
    return text;
}

bool base64Decode(const char* text, size_t length, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (text == nullptr || length == 0) return false;
    const bool padded = length % 4 != 0 || text[length - 1] == '=';
    // When padded, the last 1 to 4 characters are held back: 8 characters leave one whole group
    // and 4 over.
    const size_t whole = padded ? (length - 1) / 4 : length / 4;
    // The held-back group yields at most 2 bytes.
    bytes.resize(whole * 3 + 2);
    uint8_t* out = bytes.data();
    for (size_t group = 0; group < whole; ++group) out = decodeGroup(text, group * 4, 4, out);
    if (padded) {
        const size_t at = whole * 4;
        size_t significant = length - at;
        if (significant == 4) significant = text[length - 2] == '=' ? 2 : 3;
        // A lone character carries 6 bits, less than a byte, and is dropped.
        if (significant >= 2) out = decodeGroup(text, at, significant, out);
    }
    bytes.resize(static_cast<size_t>(out - bytes.data()));
    return true;
}

bool base64Decode(const std::string& text, std::vector<uint8_t>& bytes)
{
    return base64Decode(text.data(), text.size(), bytes);
}

} // namespace vemo::system::util
