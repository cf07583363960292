/*
 * Exercises record codecs that are put together from member tables. Sample carries one member for
 * each kind of rule, and its table binds the JSON names to the fields; OnlyOptional shows what
 * happens when nothing needs writing. Mode goes through a strict word table, so a Sample can be
 * decoded only if its text holds a known mode word. That is why the inputs of the other decoding
 * tests carry a mode even when they check something else.
 */
#include "system/codec/json_record.h"

#include "core/pose.h"

#include <boost/optional/optional_io.hpp>
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace record_test {

// The value broken has no word in modeWordList, so it can be written as a number but not as a
// word.
enum class Mode : int32_t { idle = 0, busy = 1, broken = 7 };

struct Sample {
    std::string name;
    uint64_t id = 0;
    uint64_t stamp = 0;
    Mode mode = Mode::idle;
    Mode level = Mode::idle;
    // Starts at a nonzero value so that a skipped member (still 5) can be told from one that was
    // read as null (0).
    int32_t kept = 5;
    uint32_t flags = 0;
    boost::optional<int32_t> retries;
    boost::optional<bool> enabled;
    boost::optional<double> ratio;
    boost::optional<double> strictRatio;
    std::vector<vemo::core::Pose> poses;
};

struct OnlyOptional {
    boost::optional<int32_t> a;
    boost::optional<std::string> b;
};

} // namespace record_test

VEMO_DECLARE_JSON_CODEC(record_test::Sample)
VEMO_DECLARE_JSON_CODEC(record_test::OnlyOptional)
VEMO_DECLARE_JSON_CODEC(record_test::Mode)

using record_test::Mode;
using record_test::OnlyOptional;
using record_test::Sample;

namespace {
constexpr vemo::core::JsonWord modeWordList[] = {{0, "idle"}, {1, "busy"}};
constexpr vemo::core::JsonWordTable modeWords(modeWordList, vemo::core::JsonWordRule::strict);
// Deliberately not in bit order: encoding is expected to give a, b, c by rising bit, not a, c, b
// as listed here.
constexpr vemo::core::JsonFlagWord flagWordList[] = {{0x1, "a"}, {0x4, "c"}, {0x2, "b"}};
constexpr vemo::core::JsonFlagWordTable flagWordTable(flagWordList);
} // namespace

// Applies to members of type Mode that name no rule of their own. In Sample that is mode, while
// level overrides it with enumAsInt.
VEMO_JSON_CODEC_FROM_RULE(Mode, words(modeWords))

VEMO_JSON_RECORD(Sample,
                 member("name", &Sample::name),
                 member("id", &Sample::id),
                 member("stamp", &Sample::stamp, timestampAsUInt),
                 member("mode", &Sample::mode),
                 member("level", &Sample::level, enumAsInt),
                 member("kept", &Sample::kept).whenPresent(),
                 member("flags", &Sample::flags, flagWords(flagWordTable)),
                 member("retries", &Sample::retries),
                 member("enabled", &Sample::enabled),
                 member("ratio", &Sample::ratio),
                 member("strict_ratio", &Sample::strictRatio, numberOnly),
                 member("poses", &Sample::poses))

VEMO_JSON_RECORD(OnlyOptional, member("a", &OnlyOptional::a), member("b", &OnlyOptional::b))

namespace vemo::core {
namespace {

using pilotdeck::test::compactJson;

using pilotdeck::test::parseJson;

TEST(JsonRecord, encodes_every_member_by_its_rule) {
    Sample s;
    s.name = "n";
    // A 64-bit id is written as a decimal string, here 2^40 = 1099511627776.
    s.id = 1ull << 40;
    // The timestamp rule keeps the low 32 bits, so the 5 in the upper half is dropped and 9 is
    // written.
    s.stamp = (5ull << 32) | 9;
    s.mode = Mode::busy;
    s.level = Mode::broken;
    // Bit 0x100 has no word and vanishes from the output without an error.
    s.flags = 0x7 | 0x100;
    s.retries = 2;
    s.poses = {Pose{1, 2, 0, 0, 0, 0}};
    // The unset enabled, ratio and strict_ratio are left out altogether instead of being written
    // as null.
    EXPECT_EQ(compactJson(R"({"name":"n","id":"1099511627776","stamp":9,"mode":"busy","level":7,"kept":5,
                        "flags":["a","b","c"],"retries":2,
                        "poses":[{"x":1.0,"y":2.0,"z":0.0,"yaw":0.0,"pitch":0.0,"roll":0.0}]})"),
              compactJson(toJson(s)));
}

TEST(JsonRecord, decodes_from_defaults_ignoring_unknown_members) {
    // Mixes convertible, unknown and absent members. The number 12 becomes the text "12", and
    // level takes 9 although Mode has no such value. In flags, "c" and "a" give 0x4 | 0x1 = 0x5,
    // while the 3 and the unknown word are passed over. The absent kept stays at 5.
    const Sample s = fromJson<Sample>(parseJson(R"({"name":12,"id":"7","stamp":4294967295,"mode":"busy",
        "level":9,"flags":["c",3,"zz","a"],"retries":7.0,"enabled":true,"ratio":0.5,
        "poses":[{"y":3}],"other":[1,2]})"));
    EXPECT_EQ("12", s.name);
    EXPECT_EQ(7u, s.id);
    EXPECT_EQ(4294967295u, s.stamp);
    EXPECT_EQ(Mode::busy, s.mode);
    EXPECT_EQ(9, int(s.level));
    EXPECT_EQ(5, s.kept);
    EXPECT_EQ(0x5u, s.flags);
    EXPECT_EQ(boost::optional<int32_t>(7), s.retries);
    EXPECT_EQ(boost::optional<bool>(true), s.enabled);
    EXPECT_EQ(boost::optional<double>(0.5), s.ratio);
    ASSERT_EQ(1u, s.poses.size());
    EXPECT_EQ(3, s.poses[0].y);
}

TEST(JsonRecord, optional_members_stay_unset_when_absent_or_not_fitting) {
    // A value of the wrong type leaves an optional unset instead of raising: the string "3" is not
    // converted to an integer, nor the number 1 to a bool.
    const Sample s = fromJson<Sample>(parseJson(
        R"({"mode":"idle","retries":"3","enabled":1,"strict_ratio":"x","kept":null})"));
    EXPECT_FALSE(s.retries);
    EXPECT_FALSE(s.enabled);
    EXPECT_FALSE(s.ratio);
    EXPECT_FALSE(s.strictRatio);
    EXPECT_EQ(0, s.kept);  // a present null counts as present
    EXPECT_FALSE(fromJson<Sample>(parseJson(R"({"mode":"idle","retries":null})")).retries);
    // 4294967296 is 2^32, one past the 32-bit range; it must leave the optional unset and not wrap
    // around to 0.
    EXPECT_FALSE(fromJson<Sample>(parseJson(R"({"mode":"idle","retries":4294967296})")).retries);
}

TEST(JsonRecord, record_of_unset_optionals_encodes_as_null) {
    // With no member set the result is a JSON null, not an empty object. The next test decodes
    // null back to the same unset record.
    EXPECT_EQ(Json::Value(), toJson(OnlyOptional{}));
    EXPECT_EQ(compactJson(R"({"b":"x"})"), compactJson(toJson(OnlyOptional{boost::none, std::string("x")})));
}

TEST(JsonRecord, null_and_empty_object_decode_as_defaults_other_types_raise) {
    for (const char* text : {"null", "{}"}) {
        const OnlyOptional o = fromJson<OnlyOptional>(parseJson(text));
        EXPECT_FALSE(o.a || o.b) << text;
    }
    for (const char* text : {"[]", "5", "\"s\""}) {
        EXPECT_THROW(fromJson<OnlyOptional>(parseJson(text)), Json::LogicError) << text;
    }
}

// Strictness holds both ways. Matching is case-sensitive, a number is no substitute for its word,
// and an absent mode is refused instead of falling back to idle.
TEST(JsonRecord, strict_words_refuse_unknown_values_and_words) {
    Sample s;
    s.mode = Mode::broken;
    EXPECT_THROW(toJson(s), std::invalid_argument);
    for (const char* text : {R"({"mode":"Busy"})", R"({"mode":1})", "{}"}) {
        EXPECT_THROW(fromJson<Sample>(parseJson(text)), std::invalid_argument) << text;
    }
}

TEST(JsonRecord, member_errors_propagate_without_partial_result) {
    // The id is expected as a string, so a bare 5 raises, although name accepts a bare number. The
    // second case shows an error from inside a list element reaching the caller in the same way.
    EXPECT_THROW(fromJson<Sample>(parseJson(R"({"mode":"idle","id":5})")), Json::LogicError);
    EXPECT_THROW(fromJson<Sample>(parseJson(R"({"mode":"idle","poses":[{"x":"a"}]})")), Json::LogicError);
}

} // namespace
} // namespace vemo::core
