/*
 * Turns JSON values and text into the program's own compact form through its writer, so tests
 * compare what it really writes. Text that does not parse is reported as a non-fatal GoogleTest
 * failure, and the helper still returns.
 */
#include "support/json_text.h"

#include "system/util/json_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>

namespace pilotdeck::test {

std::string compactJson(const Json::Value& value) {
    return vemo::system::util::compactJsonText(value);
}

std::string compactJson(const char* text) {
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    EXPECT_TRUE(Json::parseFromStream(builder, in, &value, &errors)) << text << ": " << errors;
    return compactJson(value);
}

Json::Value parseJson(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(Json::Reader().parse(text, value)) << text;
    return value;
}

std::vector<std::string> longDecimals(const std::string& text) {
    // Static, so the pattern is compiled once. The dot is required, so a long whole number is not
    // a match.
    static const std::regex longDecimal("[0-9]+\\.[0-9]{12,}");
    std::vector<std::string> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), longDecimal); match != std::sregex_iterator();
         ++match)
        found.push_back(match->str());
    return found;
}

} // namespace pilotdeck::test
