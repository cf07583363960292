// JSON compared as the exact one-line text the program writes, so that 1 and
// 1.0 or a signed and an unsigned 9 are told apart only where the text differs.
// Test thread only.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

namespace pilotdeck::test {

// One line, no spaces, members sorted by key.
std::string compactJson(const Json::Value& value);
// Parses the text (failing the test when it is not JSON) and writes it again.
std::string compactJson(const char* text);
// Parses the text, failing the current test when it is not JSON.
Json::Value parseJson(const std::string& text);
// The numbers in the text with twelve or more decimals (what
// grep -E '[0-9]\.[0-9]{12,}' finds), such as 0.32000000000000001: a writer of
// each number's shortest text leaves none for values like 0.32 or 0.6f.
std::vector<std::string> longDecimals(const std::string& text);

} // namespace pilotdeck::test
