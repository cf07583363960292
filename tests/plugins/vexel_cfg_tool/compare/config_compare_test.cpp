/*
 * Compares pairs of JSON texts and checks the tree of codes, the return value and the logged
 * warnings. In a result 0 means equal, 1 different, 2 only on the left and 3 only on the right; a
 * null counts as absent against a number. Objects are matched by key and arrays by position, so
 * [1, 2, 3] against [1, 5] gives [0,1,2].
 */
#include "vexel_cfg_tool/compare/config_compare.h"

#include "support/default_log_capture.h"
#include "support/json_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::parseJson;
using ::testing::ElementsAreArray;

TEST(ConfigCompare, codes_and_mismatches)
{
    pilotdeck::test::DefaultLogCapture capture;
    struct Case {
        const char* left;
        const char* right;
        // False when a pair has types that cannot be compared: its place in the result holds null,
        // while its neighbours still get their codes.
        bool complete;
        const char* result;
        // The numbers in a warning are JsonCpp value types, left side first: 4, 1 is a text
        // against an integer.
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {R"({"a": 1, "b": 2})", R"({"b": 3, "c": 4})", true, R"({"a":2,"b":1,"c":3})", {}},
        {"[1, 2, 3]", "[1, 5]", true, "[0,1,2]", {}},
        {"[]", "[7]", true, "[3]", {}},
        {R"({"x": {"y": true}})", R"({"x": {"y": true, "z": "t"}})", true, R"({"x":{"y":0,"z":3}})", {}},
        {R"("a")", R"("a")", true, "0", {}},
        {"true", "false", true, "1", {}},
        {R"({"n": null})", R"({"n": 5})", true, R"({"n":3})", {}},
        {"7", "null", true, "2", {}},
        // Mended: numbers by value, and two nulls are equal.
        {"1", "1.0", true, "0", {}},
        {"9", "9.5", true, "1", {}},
        {"4294967295", "4294967295.0", true, "0", {}},
        {"-1", "18446744073709551615", true, "1", {}},
        {R"({"n": null})", R"({"n": null})", true, R"({"n":0})", {}},
        {"null", "null", true, "0", {}},
        // Still a mismatch: a number against a text or a boolean.
        {R"({"a": 1, "b": "x"})", R"({"a": 1, "b": 2})", false, R"({"a":0,"b":null})",
         {"unknown type matches of config items: 4, 1"}},
        {"[1, true]", "[1, 1]", false, "[0,null]", {"unknown type matches of config items: 5, 1"}},
        {"[]", "{}", false, "null", {"unknown type matches of config items: 6, 7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " against " + c.right);
        // Cleared for each row, so the warnings compared are its own.
        capture.clear();
        Json::Value result;
        EXPECT_EQ(compareConfigValues(parseJson(c.left), parseJson(c.right), result), c.complete);
        EXPECT_EQ(compactJson(result), compactJson(c.result));
        EXPECT_THAT(capture.textsFrom("vemo.system.config"), ElementsAreArray(c.warnings));
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck
