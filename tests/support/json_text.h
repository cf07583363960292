// JSON compared as the exact one-line text the program writes, so that 1 and
// 1.0 or a signed and an unsigned 9 are told apart only where the text differs.
// Test thread only.
#pragma once

#include <json/json.h>

#include <string>

namespace pilotdeck::test {

// One line, no spaces, members sorted by key.
std::string compactJson(const Json::Value& value);
// Parses the text (failing the test when it is not JSON) and writes it again.
std::string compactJson(const char* text);
// Parses the text, failing the current test when it is not JSON.
Json::Value parseJson(const std::string& text);

} // namespace pilotdeck::test
