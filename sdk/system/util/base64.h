// Base64 text of bytes (standard alphabet, "=" padding) and back; the map blob
// codec and request signing use it. Free functions; callable from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vemo::system::util {

// Leaves the output unchanged for no bytes (null or length 0).
void base64Encode(const void* bytes, size_t length, std::string& text);
std::string base64Encode(const void* bytes, size_t length);

// Lenient: "-" and "." read as "+", "_" and "," as "/", any other byte as 0.
// Padding may be present or missing; a lone last character adds no byte.
// False only for no text; the output is emptied first.
bool base64Decode(const char* text, size_t length, std::vector<uint8_t>& bytes);
bool base64Decode(const std::string& text, std::vector<uint8_t>& bytes);

} // namespace vemo::system::util
