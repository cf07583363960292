/*
 * Parses short JSON texts, hands them to decodeReply and checks both the verdict and the decoded
 * value for each result type. Most tests are tables run by expectDecodes, where an empty
 * expectation means that the decoder must refuse the text. The types differ in what they tolerate:
 * null is refused for a bool or an action status but gives zero for an int and an empty list for a
 * list.
 */
#include "robot_platforms/detail/kairon_reply_decoder.h"

#include "core/action_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

// Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. A text
// that does not parse is reported and the test goes on.
Json::Value parseReply(const char* text)
{
    Json::Value value;
    EXPECT_TRUE(Json::Reader().parse(text, value)) << text;
    return value;
}

// A result text and the decoded value, or nullopt for a refused result.
template <typename T>
struct DecodeCase {
    const char* result;
    boost::optional<T> expected;
};

// T has to be named by the caller, since it cannot be deduced from a braced list.
template <typename T>
void expectDecodes(const std::vector<DecodeCase<T>>& cases)
{
    for (const auto& c : cases) {
        T value{};
        const bool decoded = decodeReply(parseReply(c.result), value);
        EXPECT_EQ(decoded, static_cast<bool>(c.expected)) << c.result;
        // Both must hold before the comparison: a wrongly accepted text has no expected value to
        // dereference, and the mismatch is already reported above.
        if (decoded && c.expected) {
            EXPECT_EQ(value, *c.expected) << c.result;
        }
    }
}

const boost::none_t refused = boost::none;

// In an object any nonzero number as code is true, so -1 counts as true, and a missing code is
// false. A bare 1 is refused although {"code": 1} is accepted.
TEST(ReplyDecoding, bool_is_a_boolean_or_an_object_code)
{
    expectDecodes<bool>({{"true", true},
                         {"false", false},
                         {R"({"code": 1})", true},
                         {R"({"code": -1})", true},
                         {R"({"code": 0})", false},
                         {"{}", false},
                         {R"({"code": false})", false},
                         {R"({"code": "1"})", refused},
                         {"1", refused},
                         {R"("true")", refused},
                         {"[true]", refused},
                         {"null", refused}});
}

// Null never arrives as a result from the wire, so only the decoder's own
// check tells it from an object without "code".
TEST(ReplyDecoding, an_action_status_is_the_code_of_an_object)
{
    using core::ActionStatus;
    // A missing code reads as status 0, but the bare number 4 is refused because the status must
    // come in an object.
    expectDecodes<ActionStatus>({{R"({"code": 4})", ActionStatus(4)},
                                 {"{}", ActionStatus(0)},
                                 {"null", refused},
                                 {"4", refused},
                                 {R"("4")", refused},
                                 {"[4]", refused}});
}

TEST(ReplyDecoding, scalars_follow_the_json_library_conversions)
{
    // 3.7 is cut to 3, not rounded. 4294967295 does not fit an int and is refused instead of
    // wrapping to -1, while the same text is the largest accepted uint32_t below.
    expectDecodes<int>({{"3.7", 3}, {"true", 1}, {"null", 0}, {R"("5")", refused}, {"4294967295", refused},
                        {"[1]", refused}});
    expectDecodes<uint32_t>({{"4294967295", 4294967295u}, {"-1", refused}});
    expectDecodes<float>({{"2.5", 2.5f}, {"true", 1.0f}, {R"("2")", refused}});
    // Numbers and booleans turn into their text, whereas lists and objects have no string form and
    // are refused.
    expectDecodes<std::string>({{"12", std::string("12")}, {"false", std::string("false")}, {R"("a")", std::string("a")}, {"[1]", refused}, {"{}", refused}});
}

TEST(ReplyDecoding, json_value_is_copied_whatever_its_type)
{
    expectDecodes<Json::Value>({{"[1, 2]", parseReply("[1,2]")}, {R"("x")", Json::Value("x")}});
}

TEST(ReplyDecoding, object_results_use_the_value_codec)
{
    Pose pose;
    pose.x = 1;
    pose.roll = -2;
    Pose zero;
    // Turns a pose into its six numbers so that the comparison needs no operator for Pose itself.
    const auto poseOf = [](const Pose& p) { return std::vector<double>{p.x, p.y, p.z, p.yaw, p.pitch, p.roll}; };
    // Members that are absent stay zero, so null and an empty object both give the zero pose. A
    // number or a list is refused.
    for (const auto& [text, expected] : std::vector<std::pair<const char*, boost::optional<Pose>>>{
             {R"({"x": 1, "roll": -2})", pose}, {"null", zero}, {"{}", zero}, {"5", refused}, {"[1]", refused}}) {
        Pose value;
        const bool decoded = decodeReply(parseReply(text), value);
        EXPECT_EQ(decoded, static_cast<bool>(expected)) << text;
        if (decoded && expected) {
            EXPECT_EQ(poseOf(value), poseOf(*expected)) << text;
        }
    }
}

// An empty object passes as an empty list, but one with members does not. A single element of the
// wrong type, such as [1] among strings, refuses the whole list.
TEST(ReplyDecoding, list_results_must_be_lists)
{
    using Strings = std::vector<std::string>;
    expectDecodes<Strings>({{R"(["a", "b"])", Strings{"a", "b"}},
                            {"[]", Strings{}},
                            {"{}", Strings{}},
                            {"null", Strings{}},
                            {R"({"a": "b"})", refused},
                            {R"(["a", [1]])", refused},
                            {"7", refused},
                            {R"("oops")", refused},
                            {"true", refused}});
}

TEST(ReplyDecoding, optional_results_read_the_optional_member)
{
    boost::optional<Pose> pose;
    // A false flag wins over the members beside it, so x is ignored. Without the flag the object
    // counts as present, and a flag that is not a boolean is refused.
    ASSERT_TRUE(decodeReply(parseReply(R"({"optional": false, "x": 3})"), pose));
    EXPECT_FALSE(pose);
    ASSERT_TRUE(decodeReply(parseReply(R"({"x": 3})"), pose));
    ASSERT_TRUE(pose);
    EXPECT_EQ(pose->x, 3);
    EXPECT_FALSE(decodeReply(parseReply(R"({"optional": "no"})"), pose));
}

TEST(ReplyDecoding, a_refused_result_leaves_the_value_untouched)
{
    // A value other than the default, so that a decoder that resets its output before refusing
    // would be noticed.
    int value = 17;
    EXPECT_FALSE(decodeReply(parseReply(R"("x")"), value));
    EXPECT_EQ(value, 17);
}

} // namespace
} // namespace vemo::robot_platforms::detail
