/*
 * Holds the reply reader to the behaviour of JsonCpp: both parse the same texts, and they must
 * agree on acceptance and on the value down to its number type. The cases do not state which texts
 * are valid, because JsonCpp's answer is the expectation. A last test reads a string of several
 * megabytes and checks that it arrives complete.
 */
#include "robot_platforms/detail/kairon_reply_json_reader.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

struct Read {
    bool ok = false;
    Json::Value value;
};

// JsonCpp throws when the nesting is too deep instead of returning false, so an exception counts
// as a refusal. The last argument turns off the collecting of comments.
Read byJsonCpp(const std::string& text)
{
    Read read;
    try {
        read.ok = Json::Reader().parse(text.data(), text.data() + text.size(), read.value, false);
    } catch (const std::exception&) {
        read.ok = false;
    }
    return read;
}

Read byReplyReader(const std::string& text)
{
    // The reader needs writable memory with replyJsonPadding bytes to spare behind the text. The
    // vector starts zeroed, so the extra byte after the text is a terminating zero, and an empty
    // text still has a buffer.
    std::vector<char> copy(text.size() + 1 + replyJsonPadding);
    std::memcpy(copy.data(), text.data(), text.size());
    Read read;
    read.ok = readReplyJson(copy.data(), text.size(), read.value);
    return read;
}

// Type by type, so that 1 and 1.0 or 2^31 as int and as unsigned differ.
std::string typed(const Json::Value& value)
{
    switch (value.type()) {
    case Json::intValue: return "i" + std::to_string(value.asLargestInt());
    case Json::uintValue: return "u" + std::to_string(value.asLargestUInt());
    case Json::realValue: {
        char text[40];
        // Hexadecimal floating point shows the double exactly, so a difference in the last bit or
        // in the sign of zero is visible.
        std::snprintf(text, sizeof text, "r%a", value.asDouble());
        return text;
    }
    case Json::arrayValue:
    case Json::objectValue: {
        std::string out = value.isArray() ? "[" : "{";
        // JsonCpp iterates objects in key order, so the order of members in the text has no
        // influence on the result.
        for (auto it = value.begin(); it != value.end(); ++it)
            out += (value.isObject() ? "\"" + it.name() + "\":" : "") + typed(*it) + ",";
        return out + (value.isArray() ? "]" : "}");
    }
    // Null, booleans and strings are left to the writer, whose output already tells them apart.
    default: return Json::FastWriter().write(value);
    }
}

TEST(KaironReplyJsonReader, reads_every_text_as_jsoncpp_does)
{
    // These depths lie on both sides of JsonCpp's nesting limit. The scalar inside 1000 lists adds
    // one more level than the empty lists do.
    const std::string deep999 = std::string(999, '[') + std::string(999, ']');
    const std::string deep1000 = std::string(1000, '[') + std::string(1000, ']');
    const std::string deepScalar = std::string(1000, '[') + "1" + std::string(1000, ']');
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"reply", R"({"request_id":65536,"result":{"code":0,"codestr":"done","x":1.5,"list":[true,false,null]}})"},
        {"integers", "[0,-0,2147483647,2147483648,-2147483649,18446744073709551615,-9223372036854775808]"},
        {"integers past 64 bits", "[18446744073709551616,-9223372036854775809]"},
        {"reals", "[-0.0,1.0,1e5,2.5E-3,0.1,1e-400,4.9e-324,1.7976931348623157e308]"},
        {"overflowing real", "[1e400]"},
        {"escapes", R"({"a":"\u00e9\ud83d\ude00","b":"t\tq\"s\\/","\u0000k":"\u0000"})"},
        {"lone low surrogate", R"(["\udc00"])"},
        {"repeated key", R"({"a":{"x":1},"a":[2]})"},
        {"trailing text", R"({"a":1} {"b":2})"},
        {"leading zero after strings", R"({"a":"x","b":01})"},
        {"comments", "{\"a\" /* c */ : 1, // line\n \"b\": 2}"},
        {"raw control character", "[\"a\nb\"]"},
        {"byte order mark", "\xEF\xBB\xBF{\"a\":1}"},
        {"invalid utf-8 kept", "[\"\xFF\xFE\"]"},
        {"empty", ""},
        {"dangling", R"({"a":)"},
        {"999 deep", deep999},
        {"1000 deep", deep1000},
        {"value 1000 deep", deepScalar},
    };
    for (const auto& [name, text] : cases) {
        const Read expected = byJsonCpp(text);
        const Read actual = byReplyReader(text);
        EXPECT_EQ(actual.ok, expected.ok) << name;
        // Values are compared only when both readers accepted, since what a failed parse leaves
        // behind is not part of the agreement.
        if (actual.ok && expected.ok) {
            EXPECT_EQ(typed(actual.value), typed(expected.value)) << name;
        }
    }
}

TEST(KaironReplyJsonReader, a_long_string_arrives_whole)
{
    // 3 << 20 is 3145728 characters, far beyond the short texts above. The id in front must still
    // come out as a signed integer.
    const std::string body(3 << 20, 'A');
    const Read read = byReplyReader(R"({"request_id":7,"result":")" + body + R"("})");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.value["result"].asString(), body);
    EXPECT_EQ(read.value["request_id"].type(), Json::intValue);
}

} // namespace
} // namespace vemo::robot_platforms::detail
