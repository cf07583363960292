#include "system/util/json_text.h"

#include <json/writer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <string>

namespace vemo::system::util {
namespace {

TEST(JsonText, parses_a_value_and_refuses_text_that_is_not_json)
{
    Json::Value value;
    ASSERT_TRUE(parseJsonText(R"({"a":[1,2]})", value));
    EXPECT_EQ(value["a"][1].asInt(), 2);
    ASSERT_TRUE(parseJsonText("81 82 garbage", value));  // text after the first value is not looked at
    EXPECT_EQ(value.asInt(), 81);
    std::string errors;
    EXPECT_FALSE(parseJsonText("{\"a\":", value, &errors));
    EXPECT_FALSE(errors.empty());
}

TEST(JsonText, kept_comments_stay_on_the_values_and_a_byte_order_mark_is_passed_over_when_asked)
{
    const std::string commented = "// robot\n{\"a\": 1 /* metres */}";
    Json::Value value;
    ASSERT_TRUE(parseJsonText(commented, value));
    EXPECT_FALSE(value.hasComment(Json::commentBefore));
    ASSERT_TRUE(parseJsonText(commented, value, nullptr, {/*keepComments=*/true}));
    const std::string styled = value.toStyledString();
    EXPECT_NE(styled.find("// robot"), std::string::npos) << styled;
    EXPECT_NE(styled.find("/* metres */"), std::string::npos) << styled;

    const JsonTextOptions skipMark{/*keepComments=*/false, /*skipByteOrderMark=*/true};
    const std::string mark = "\xEF\xBB\xBF";
    ASSERT_TRUE(parseJsonText(mark + "{}", value, nullptr, skipMark));
    EXPECT_TRUE(value.isObject() && value.empty());
    // The mark alone leaves nothing to read.
    std::string errors;
    EXPECT_FALSE(parseJsonText(mark, value, &errors, skipMark));
    EXPECT_FALSE(errors.empty());
}

TEST(JsonText, nesting_past_the_reader_limit_is_refused_instead_of_thrown)
{
    Json::Value value;
    std::string errors;
    EXPECT_FALSE(parseJsonText(std::string(1200, '['), value, &errors));
    EXPECT_NE(errors.find("stackLimit"), std::string::npos) << errors;
    // The next text on this thread reads as if nothing had gone before.
    ASSERT_TRUE(parseJsonText("[[7]]", value, &errors));
    EXPECT_EQ(value[0][0].asInt(), 7);
    EXPECT_TRUE(errors.empty()) << errors;
    EXPECT_FALSE(parseJsonText("{\"a\":", value, &errors));
    ASSERT_TRUE(parseJsonText("0.5\n", value, &errors));
    EXPECT_DOUBLE_EQ(value.asDouble(), 0.5);
    EXPECT_TRUE(errors.empty()) << errors;
}

TEST(JsonText, compact_text_is_jsoncpps_but_for_reals_which_are_the_shortest_text_of_the_same_double)
{
    Json::Value document;
    document["text"] = "quote \" backslash \\ tab \t bell \a \u00e9";
    document["text with nul"] = Json::Value(std::string("a\0b", 3));
    document["key \"quoted\""] = true;
    document["ints"].append(Json::Value::minInt64);
    document["ints"].append(Json::Value::maxUInt64);
    document["ints"].append(-3);
    document["empty array"] = Json::Value(Json::arrayValue);
    document["empty object"] = Json::Value(Json::objectValue);
    document["nothing"] = Json::Value();
    document["nested"]["deeper"].append(Json::Value(Json::objectValue));
    document["nested"].setComment(std::string("// not written"), Json::commentBefore);
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["commentStyle"] = "None";
    EXPECT_EQ(compactJsonText(document), Json::writeString(builder, document));

    struct Real {
        double value;
        const char* text;
    };
    const Real reals[] = {
        {0.6, "0.6"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-2.0, "-2.0"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {-std::numeric_limits<double>::infinity(), "-1e+9999"},
    };
    for (const Real& real : reals) {
        Json::Value array;
        array.append(real.value);
        const std::string text = compactJsonText(array);
        EXPECT_EQ(text, "[" + std::string(real.text) + "]");
        Json::Value read;
        if (std::isfinite(real.value)) {
            ASSERT_TRUE(parseJsonText(text, read)) << text;
            EXPECT_EQ(read[0].asDouble(), real.value) << text;
        }
    }
}

} // namespace
} // namespace vemo::system::util
