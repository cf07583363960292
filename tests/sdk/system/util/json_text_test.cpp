/*
 * Checks reading and writing of JSON text on top of JsonCpp. Parsing fills a value and reports
 * refusals through a return value and an optional error string. The compact and styled writers are
 * compared with JsonCpp's own output, from which they may differ in how they write reals. Several
 * tests parse the written text again to show that no double has changed.
 */
#include "system/util/json_text.h"

#include "system/codec/json_codec.h"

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
    // Comments are accepted in either mode, but are attached to the values only when the options
    // ask for it.
    EXPECT_FALSE(value.hasComment(Json::commentBefore));
    ASSERT_TRUE(parseJsonText(commented, value, nullptr, {/*keepComments=*/true}));
    const std::string styled = styledJsonText(value);
    EXPECT_NE(styled.find("// robot"), std::string::npos) << styled;
    EXPECT_NE(styled.find("/* metres */"), std::string::npos) << styled;

    const JsonTextOptions skipMark{/*keepComments=*/false, /*skipByteOrderMark=*/true};
    const std::string mark = "\xEF\xBB\xBF";
    // The mark is three bytes of UTF-8 in front of the JSON text, and the options have to ask for
    // it to be skipped.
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
    // JsonCpp throws when nesting goes past its stackLimit, and 1200 open brackets are enough for
    // that. The caller must see an ordinary refusal with the message in errors.
    EXPECT_FALSE(parseJsonText(std::string(1200, '['), value, &errors));
    EXPECT_NE(errors.find("stackLimit"), std::string::npos) << errors;
    // The next text on this thread reads as if nothing had gone before.
    ASSERT_TRUE(parseJsonText("[[7]]", value, &errors));
    EXPECT_EQ(value[0][0].asInt(), 7);
    // errors still held the stackLimit message before this parse, so a successful parse has to
    // clear it.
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
    // The explicit length keeps the zero byte in the string, which would otherwise end at "a".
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
    // The document holds no reals, so the two texts can be compared byte for byte. The comment set
    // above must not appear in either.
    EXPECT_EQ(compactJsonText(document), Json::writeString(builder, document));

    struct Real {
        double value;
        const char* text;
    };
    // 0.1 + 0.2 needs all 17 digits to read back as the same double, while 0.6 needs one. -2.0
    // keeps its ".0" so that it still reads as a real. NaN has no JSON number and becomes null,
    // and an infinity becomes a number beyond the range of a double.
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
        // NaN and infinity are left out because null and an overflowing number do not give the
        // same double back.
        if (std::isfinite(real.value)) {
            ASSERT_TRUE(parseJsonText(text, read)) << text;
            EXPECT_EQ(read[0].asDouble(), real.value) << text;
        }
    }
}

// JsonCpp's own styled text of the value, for the layout to be compared with.
std::string jsonCppStyledText(const Json::Value& value)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // StyledWriter is marked deprecated in JsonCpp, so the warning is switched off around this one
    // use.
    return Json::StyledWriter().write(value);
#pragma GCC diagnostic pop
}

Json::Value readCommented(const std::string& text)
{
    Json::Value value;
    // ASSERT_TRUE returns without a value and would not compile in a function that returns one.
    EXPECT_TRUE(parseJsonText(text, value, nullptr, {/*keepComments=*/true})) << text;
    return value;
}

TEST(JsonText, styled_text_keeps_jsoncpps_layout_and_comments)
{
    // Reals that JsonCpp's 17 digits write short too, so the two texts must match byte for byte.
    Json::Value document;
    document["text"] = "quote \" backslash \\ tab \t \u00e9";
    document["text with nul"] = Json::Value(std::string("a\0b", 3));
    document["key \"quoted\""] = true;
    document["ints"].append(Json::Value::minInt64);
    document["ints"].append(Json::Value::maxUInt64);
    document["reals"].append(0.5);
    document["reals"].append(-2.0);
    document["reals"].append(1024.25);
    document["empty array"] = Json::Value(Json::arrayValue);
    document["empty object"] = Json::Value(Json::objectValue);
    document["nothing"] = Json::Value();
    document["nested"]["deeper"].append(Json::Value(Json::objectValue));
    document["nested"]["deeper"].append(Json::Value(Json::arrayValue));
    document["nested"]["rows"].append(document["ints"]);
    document["nested"]["rows"].append(document["reals"]);
    // The numbers 0 to 24 take 40 digits and 48 characters of separators, well past the margin, so
    // this row is broken over several lines.
    for (int i = 0; i < 25; ++i)
        document["a row of 25"].append(i);
    // "[ " + 8 numbers of 7 digits and 7 ", " + " ]" is 74 characters, the margin: one line each.
    for (int i = 0; i < 8; ++i) {
        document["at the margin"].append(1000000 + i);
        // The first number has six digits instead of seven, which makes the row 73 characters and
        // lets it stay on one line.
        document["one short of it"].append(i == 0 ? 100000 : 1000000 + i);
    }
    document["scalar"] = 7;
    const Json::Value commented = readCommented(R"(// the robot
/* two
   lines */
{
   // before a member
   "a" : 1, // after it
   "b" : [ 1, // in an array
           2 ],
   "c" : { "d" : "e" /* last */ }
}
// after all)");
    // The last three values are bare scalars, so the layout is also checked without an enclosing
    // object or array.
    for (const Json::Value& value : {document, commented, Json::Value(0.5), Json::Value("lone"), Json::Value()}) {
        SCOPED_TRACE(compactJsonText(value));
        EXPECT_EQ(styledJsonText(value), jsonCppStyledText(value));
    }
}

TEST(JsonText, styled_text_writes_each_real_as_its_shortest_text)
{
    Json::Value document;
    document["x"] = 0.32;
    document["start"] = -2.0943951;
    // 0.6f widened directly to double would be 0.60000002384185791. jsonNumber gives a double
    // whose shortest text is "0.6", and narrowing that again yields the same float, as checked
    // below.
    document["robot_line_speed"] = core::jsonNumber(0.6f);
    document["size"] = 1.5707963;
    document["whole"] = 2.0;
    document["aperture"].append(0.1 + 0.2);
    document["aperture"].append(3.0);
    // JsonCpp keeps object members sorted by key, so their order here is not the order of
    // assignment.
    EXPECT_EQ(styledJsonText(document), R"({
   "aperture" : [ 0.30000000000000004, 3.0 ],
   "robot_line_speed" : 0.6,
   "size" : 1.5707963,
   "start" : -2.0943951,
   "whole" : 2.0,
   "x" : 0.32
}
)");
    Json::Value read;
    ASSERT_TRUE(parseJsonText(styledJsonText(document), read));
    // Exact equality holds because the shortest text still identifies one double.
    EXPECT_EQ(read, document);
    EXPECT_EQ(static_cast<float>(read["robot_line_speed"].asDouble()), 0.6f);
    // Shorter numbers may keep a row on one line that JsonCpp's digits would break.
    Json::Value row;
    for (int i = 0; i < 4; ++i)
        row.append(0.1 * (i + 1));
    // This row takes 38 characters. With JsonCpp's 17 digits each number takes 19, so the four
    // alone come to 76 and pass the margin of 74.
    EXPECT_EQ(styledJsonText(row), "[ 0.1, 0.2, 0.30000000000000004, 0.4 ]\n");
    EXPECT_NE(jsonCppStyledText(row).find("\n   0.10000000000000001,\n"), std::string::npos) << jsonCppStyledText(row);
}

} // namespace
} // namespace vemo::system::util
