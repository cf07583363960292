/*
 * Pins down how a customized JSON layer is laid over a common one and how two arrays are joined.
 * The layering cases go through mergeConfig(), which returns null for some clashes and throws for
 * others, while one test calls mergeConfigItems() directly to see what a failed merge leaves in
 * its destination. The array combiner is tried both inside a merge and alone.
 */
#include "vexel_cfg_tool/merge/config_merge.h"
#include "vexel_cfg_tool/merge/default_config_item_combiner.h"

#include "support/json_text.h"

#include <gtest/gtest.h>

namespace vemo::system::config {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::parseJson;

TEST(ConfigMerge, layers)
{
    DefaultConfigItemCombiner combiner;
    struct Case {
        const char* customized;
        const char* common;
        bool withCombiner;
        const char* merged;  // "null": the merge failed
    };
    // Numbers and texts may replace one another, but 1 over true, or an array over an object, is a
    // clash. A null member gives way to the common value 4, yet stays when there is nothing under
    // it.
    const Case cases[] = {
        {"null", R"({"a": 1})", false, R"({"a":1})"},
        {R"({"a": 1})", "null", false, R"({"a":1})"},
        {R"({"b": {"c": 5}, "e": true})", R"({"a": 1, "b": {"c": 2, "d": 3}})", false,
         R"({"a":1,"b":{"c":5,"d":3},"e":true})"},
        {R"({"a": [3]})", R"({"a": [1, 2]})", false, R"({"a":[3]})"},
        {R"({"a": [3]})", R"({"a": [1, 2]})", true, R"({"a":[3,1,2]})"},
        {R"({"a": 1})", R"({"a": true})", false, "null"},
        {R"({"a": "x"})", R"({"a": 1})", false, R"({"a":"x"})"},
        {R"({"a": 2.5})", R"({"a": "x"})", false, R"({"a":2.5})"},
        {R"({"a": 2.5})", R"({"a": 1})", false, R"({"a":2.5})"},
        {R"({"a": null})", R"({"a": 4})", false, R"({"a":4})"},
        {R"({"x": null})", "{}", false, R"({"x":null})"},
        {R"({"a": [1]})", R"({"a": {"b": 1}})", false, "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.customized) + " over " + c.common);
        const Json::Value merged = mergeConfig(parseJson(c.customized), parseJson(c.common),
                                               c.withCombiner ? &combiner : nullptr);
        EXPECT_EQ(compactJson(merged), compactJson(c.merged));
    }
}

TEST(ConfigMerge, an_object_over_a_value_that_takes_no_members_throws)
{
    EXPECT_THROW(mergeConfig(parseJson(R"({"a": {"b": 1}})"), parseJson(R"({"a": [1]})"), nullptr), Json::LogicError);
}

TEST(ConfigMerge, members_merged_before_a_clash_keep_their_values)
{
    Json::Value destination = parseJson(R"({"a": 1, "b": true})");
    // Members are merged in place: a becomes 2 before 3 meets true at b, and nothing is rolled
    // back.
    EXPECT_FALSE(mergeConfigItems(parseJson(R"({"a": 2, "b": 3})"), destination, nullptr));
    EXPECT_EQ(compactJson(destination), R"({"a":2,"b":true})");
}

TEST(DefaultConfigItemCombiner, appends_what_the_upper_array_lacks)
{
    DefaultConfigItemCombiner combiner;
    // The 2 is already present; the first 3 is appended, so the second 3 is then a duplicate as
    // well.
    EXPECT_EQ(compactJson(combiner.combine(parseJson("[1, 2]"), parseJson("[2, 3, 3]"))), "[1,2,3]");
    EXPECT_EQ(compactJson(combiner.combine(parseJson("null"), parseJson("[4, 4]"))), "[4]");
    EXPECT_EQ(compactJson(combiner.combine(parseJson("[1]"), parseJson("null"))), "[1]");
    EXPECT_THROW(combiner.combine(parseJson("[1]"), parseJson(R"({"a": 1})")), Json::LogicError);
    EXPECT_THROW(combiner.combine(parseJson("5"), parseJson("[1]")), Json::LogicError);
}

} // namespace
} // namespace vemo::system::config
