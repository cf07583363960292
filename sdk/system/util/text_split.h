// Splitting text at a delimiter byte, and joining and repeating parts.
// Free functions without shared state; callable from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::system::util {

// With ',' : "a,b," => {a, b}; ",a" => {"", a}; "a,,b" => {a, "", b}, or {a, b}
// when collapsing; "a,b,c" with maximumParts 2 => {a, "b,c"}. maximumParts of 0
// or less means no limit; the empty text gives no part.
std::vector<std::string> split(const std::string& text, char delimiter, int32_t maximumParts = 0,
                               bool collapse = false);
std::vector<std::string> splitAndTrim(const std::string& text, char delimiter, int32_t maximumParts = 0,
                                      bool collapse = false);

std::string join(const std::vector<std::string>& parts, const std::string& separator);
std::string joinChar(const std::vector<std::string>& parts, char separator);
std::string concat(const std::vector<std::string>& parts);
// "" for a count of 0 or less.
std::string repeat(const std::string& text, int32_t count);

} // namespace vemo::system::util
