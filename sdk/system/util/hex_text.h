// Hexadecimal and UUID text of bytes, and back. Free functions without shared
// state; callable from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vemo::system::util {

// Two digits per byte, "%02X" or "%02x".
std::string bytesToHex(const void* bytes, size_t length, bool upperCase);
// Two lower-case digits per byte, high half first.
std::string hexEncode(const std::string& text);
// "0A0b" => "\x0a\x0b"; "" when the length is odd or a character is no digit.
std::string hexDecode(const std::string& text);

// 16 bytes => "00010203-0405-0607-0809-0a0b0c0d0e0f".
std::string uuidToString(const uint8_t* bytes, bool upperCase = false);
// Accepts the text with or without dashes, in either case. False with the
// output unchanged unless 32 digits remain after dropping dashes; false after
// a partial conversion when a pair is not two hexadecimal digits.
bool uuidFromString(const std::string& text, std::vector<uint8_t>& bytes);

} // namespace vemo::system::util
