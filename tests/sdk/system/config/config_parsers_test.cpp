/*
 * Pins the results and the exact log output of the configuration parsers, from single scalars
 * through lists and children to nested records, poses and rectangles. A parser returns false on
 * refusal, and most refusals log a reason followed by the text of the refused node. Each enclosing
 * level then adds its own pair of lines, so a failure reads from the innermost value outwards. The
 * fixture captures that log, and the two small records in test_records show how a type plugs into
 * the generic field parser.
 */
#include "system/config/config_parsers.h"

#include "core/geometry_config.h"

#include "support/default_log_capture.h"
#include "system/util/json_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::system::config {
namespace {

using Lines = std::vector<std::string>;

Json::Value parseJson(const std::string& text)
{
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // Throws on malformed text, so a typing error in a test input can't pass for a null node and
    // satisfy a refusal test by accident.
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors))
        throw std::runtime_error(errors);
    return value;
}

// Builds the second line of a refusal with the same formatter that the expected log uses, so the
// tests don't depend on its layout.
std::string content(const Json::Value& node)
{
    return "Config content: " + vemo::system::util::styledJsonText(node);
}

class ConfigParsers : public ::testing::Test {
protected:
    Lines lines() { return capture.textsFrom("vemo.system.config"); }
    pilotdeck::test::DefaultLogCapture capture;
};

} // namespace

namespace test_records {

// These records live in a named namespace of their own, and unqualified calls to parseConfigNode
// find the overloads below through the type of the argument. An overload must therefore stay in
// the same namespace as its record.
struct Entry {
    std::string filename;
    bool append = false;
    std::uint16_t size = 0;
};

// The chain stops at the first refused field, so the order here decides which error is logged and
// which fields are already filled. The filename has no default and is required; append falls back
// to true and size to 1.
bool parseConfigNode(const Json::Value& node, Entry& out)
{
    return parseConfigField("filename", node, out.filename) && parseConfigField("append", node, out.append, true) &&
           parseConfigField("size", node, out.size, 1);
}

struct Outer {
    std::vector<Entry> files;
};

// No default is given, yet an absent list is accepted: the missing child reads as null, and a null
// list is empty.
bool parseConfigNode(const Json::Value& node, Outer& out)
{
    return parseConfigField("files", node, out.files);
}

} // namespace test_records

namespace {

TEST_F(ConfigParsers, scalar_refusals_log_the_message_and_the_node)
{
    struct Case {
        const char* json;
        const char* message;
        // Hides the target type, so that one table can hold parsers for bool, string, number and
        // list. Each function brings its own target, and only the result and the log are compared.
        std::function<bool(const Json::Value&)> parse;
    };
    const auto asBool = [](const Json::Value& n) { bool b = false; return parseConfigBool(n, b); };
    const auto asString = [](const Json::Value& n) { std::string s; return parseConfigString(n, s); };
    const auto asU16 = [](const Json::Value& n) { std::uint16_t v = 0; return parseConfigNumber(n, v); };
    const auto asFloat = [](const Json::Value& n) { float v = 0; return parseConfigNumber(n, v); };
    const auto asList = [](const Json::Value& n) { std::vector<int> v; return parseConfigArray(n, v); };
    // The message depends on where the value fails. A negative number in quotes is refused by the
    // unit reader, while a bare -1 is refused by the range check. 4294967296 is 2^32, whose low 16
    // bits are zero, so narrowing before the check would wrongly accept it as 0.
    const Case cases[] = {
        {"1", "Failed to parse boolean value: config node is not a bool", asBool},
        {"\"yes\"", "Failed to parse boolean value: config node is not a bool", asBool},
        {"null", "Failed to parse string value: config node is not a string", asString},
        {"5", "Failed to parse string value: config node is not a string", asString},
        {"true", "Failed to parse numberic value: config node is not a number", asU16},
        {"[1]", "Failed to parse numberic value: config node is not a number", asFloat},
        {"\"5 furlong\"", "Failed to parse numberic value: string cannot be parsed with uom subsystem", asFloat},
        {"\"-1\"", "Failed to parse numberic value: string cannot be parsed with uom subsystem", asU16},
        {"-1", "Failed to parse numberic value: number is out of range", asU16},
        {"70000", "Failed to parse numberic value: number is out of range", asU16},
        {"4294967296", "Failed to parse numberic value: number is out of range", asU16},
        {"1e300", "Failed to parse numberic value: number is out of range", asFloat},
        {"{}", "Failed to parse array: config node is not a JSON array", asList},
    };
    for (const auto& c : cases) {
        const Json::Value node = parseJson(c.json);
        EXPECT_FALSE(c.parse(node)) << c.json;
        // Comparing the whole list also proves that nothing else was logged.
        EXPECT_EQ(lines(), (Lines{c.message, content(node)})) << c.json;
        capture.clear();
    }
}

TEST_F(ConfigParsers, config_error_logs_only_its_message)
{
    // The result is false, so a parser can return this call directly. There is no node to show,
    // hence no content line.
    EXPECT_FALSE(reportConfigError("Failed to read %s (%d)", "settings.bin", 7));
    EXPECT_EQ(lines(), Lines{"Failed to read settings.bin (7)"});
}

TEST_F(ConfigParsers, numbers_read_units_and_truncate_reals)
{
    float metres = 0;
    // Named after the input, not the result: text with a unit is converted to metres first, so
    // "1500 mm" is 1.5 and truncates to 1.
    std::uint16_t millimetres = 0, truncated = 0, maximum = 0;
    EXPECT_TRUE(parseConfigNumber(parseJson("\"0.35m\""), metres));
    EXPECT_TRUE(parseConfigNumber(parseJson("\"1500 mm\""), millimetres));
    EXPECT_TRUE(parseConfigNumber(parseJson("3.9"), truncated));
    EXPECT_TRUE(parseConfigNumber(parseJson("65535"), maximum));
    EXPECT_FLOAT_EQ(metres, 0.35f);
    EXPECT_EQ(millimetres, 1);
    EXPECT_EQ(truncated, 3);
    EXPECT_EQ(maximum, 65535);
    std::int64_t big = 0;
    // The 64-bit extremes must be read as integers. A double can't hold 18446744073709551615 and
    // would round it up to 2^64, which is out of range.
    EXPECT_TRUE(parseConfigNumber(parseJson("-9223372036854775808"), big));
    EXPECT_EQ(big, INT64_MIN);
    std::uint64_t huge = 0;
    EXPECT_TRUE(parseConfigNumber(parseJson("18446744073709551615"), huge));
    EXPECT_EQ(huge, UINT64_MAX);
    EXPECT_TRUE(lines().empty());
}

// The value read, or "refused" when the number is out of T's range.
template <typename T>
std::string readAs(const Json::Value& node)
{
    T value{};
    if (!parseConfigNumber(node, value))
        return "refused";
    // Small integer types are promoted to int here, so an 8-bit 127 prints as "127" and not as a
    // character.
    return std::to_string(value);
}

TEST_F(ConfigParsers, reals_outside_an_integer_width_are_refused_at_every_width)
{
    struct Case {
        const char* json;
        std::string (*read)(const Json::Value&);
        const char* expected;
    };
    // The range applies after truncation towards zero: -0.5 becomes 0 and is accepted as unsigned,
    // while -1.5 becomes -1 and is refused. Likewise -2147483648.9 still fits 32 bits, but
    // -2147483649.0 does not. At 64 bits the largest value is not a double and rounds up to 2^64
    // or 2^63, so comparing with "not greater than the maximum" would let the first value outside
    // through. Converting such a value to the integer type is undefined behaviour in C++.
    const Case cases[] = {
        {"18446744073709551616", readAs<std::uint64_t>, "refused"},  // 2^64: max() rounds up to it
        {"1.8446744073709552e19", readAs<std::uint64_t>, "refused"},
        {"18446744073709549568.0", readAs<std::uint64_t>, "18446744073709549568"},  // largest double below
        {"-0.5", readAs<std::uint64_t>, "0"},
        {"-1.5", readAs<std::uint64_t>, "refused"},
        {"9223372036854775808.0", readAs<std::int64_t>, "refused"},
        {"-9223372036854775808.0", readAs<std::int64_t>, "-9223372036854775808"},
        {"-9223372036854777856.0", readAs<std::int64_t>, "refused"},
        {"4294967296.0", readAs<std::uint32_t>, "refused"},
        {"4294967295.5", readAs<std::uint32_t>, "4294967295"},
        {"2147483648.0", readAs<std::int32_t>, "refused"},
        {"-2147483648.9", readAs<std::int32_t>, "-2147483648"},
        {"-2147483649.0", readAs<std::int32_t>, "refused"},
        {"65536.5", readAs<std::uint16_t>, "refused"},
        {"32768.0", readAs<std::int16_t>, "refused"},
        {"-32769.5", readAs<std::int16_t>, "refused"},
        {"256.0", readAs<std::uint8_t>, "refused"},
        {"-129.0", readAs<std::int8_t>, "refused"},
        {"127.9", readAs<std::int8_t>, "127"},
        {"1e300", readAs<std::int64_t>, "refused"},
        {"-1e300", readAs<std::int8_t>, "refused"},
    };
    for (const auto& c : cases) {
        const Json::Value node = parseJson(c.json);
        EXPECT_EQ(c.read(node), c.expected) << c.json;
        // An accepted number must leave the log empty, so truncation alone is not reported.
        const Lines expectedLines = std::string(c.expected) == "refused"
            ? Lines{"Failed to parse numberic value: number is out of range", content(node)}
            : Lines{};
        EXPECT_EQ(lines(), expectedLines) << c.json;
        capture.clear();
    }
}

// The starting values differ from what the refused inputs would give if they were converted, so a
// parser that wrote before checking would be noticed.
TEST_F(ConfigParsers, refused_scalar_leaves_the_target_unchanged)
{
    bool flag = true;
    std::string text = "keep";
    std::uint16_t number = 9;
    EXPECT_FALSE(parseConfigBool(parseJson("0"), flag));
    EXPECT_FALSE(parseConfigString(parseJson("[]"), text));
    EXPECT_FALSE(parseConfigNumber(parseJson("-5"), number));
    EXPECT_TRUE(flag);
    EXPECT_EQ(text, "keep");
    EXPECT_EQ(number, 9);
}

// A null is accepted and clears what the list held. A refusal is not undone: the elements before
// the bad one stay in the list, so callers must look at the result before using it.
TEST_F(ConfigParsers, list_of_null_is_empty_and_a_bad_element_stops_the_list)
{
    std::vector<std::string> names{"old"};
    EXPECT_TRUE(parseConfigArray(Json::Value(), names));
    EXPECT_TRUE(names.empty());
    const Json::Value node = parseJson("[\"a\", 2, \"c\"]");
    EXPECT_FALSE(parseConfigArray(node, names));
    EXPECT_EQ(names, (std::vector<std::string>{"a"}));
    // The log shows the refused element, not the whole list, and "c" after it is never read.
    EXPECT_EQ(lines(), (Lines{"Failed to parse string value: config node is not a string", content(node[1])}));
}

TEST_F(ConfigParsers, optional_child_takes_the_default_only_when_missing)
{
    const Json::Value node = parseJson("{\"present\": false, \"nothing\": null}");
    // Each target starts at the opposite of its expected result where that is checked, so a parser
    // that did nothing would fail.
    bool present = true, missing = false, nothing = true;
    EXPECT_TRUE(parseConfigChild("present", node, present, true));
    EXPECT_TRUE(parseConfigChild("missing", node, missing, true));
    // A member that is there but null counts as present, so it is parsed as a bool and refused
    // instead of taking the default.
    EXPECT_FALSE(parseConfigChild("nothing", node, nothing, true));
    EXPECT_FALSE(present);
    EXPECT_TRUE(missing);
}

// The default covers a missing member of an object, not a parent of the wrong type, so "x" does
// not rescue the call.
TEST_F(ConfigParsers, child_of_a_node_that_is_no_object_is_refused)
{
    const Json::Value node = parseJson("[1]");
    std::string out;
    EXPECT_FALSE(parseConfigChild("name", node, out, "x"));
    EXPECT_EQ(lines(), (Lines{"Failed to parse child `name': config node is not a JSON object", content(node)}));
}

// Three levels give six lines: the refused value itself, then the field append with its entry,
// then the field files with the whole document.
TEST_F(ConfigParsers, wrong_member_type_cascades_one_line_per_level)
{
    const Json::Value node = parseJson(R"({"files": [{"filename": "a.log", "append": "yes"}]})");
    test_records::Outer outer;
    EXPECT_FALSE(parseConfigNode(node, outer));
    EXPECT_EQ(lines(), (Lines{"Failed to parse boolean value: config node is not a bool", content(Json::Value("yes")),
                              "Field: append", content(node["files"][0]), "Field: files", content(node)}));
}

// A missing required child is first parsed as null, which explains the leading string error with a
// null node. The line that names the child follows, and then the usual field lines, four pairs in
// all.
TEST_F(ConfigParsers, missing_required_member_cascades_with_child_not_found)
{
    const Json::Value node = parseJson(R"({"files": [{"append": true}]})");
    test_records::Outer outer;
    EXPECT_FALSE(parseConfigNode(node, outer));
    const Json::Value& entry = node["files"][0];
    EXPECT_EQ(lines(), (Lines{"Failed to parse string value: config node is not a string", content(Json::Value()),
                              "Child `filename' not found", content(entry), "Field: filename", content(entry),
                              "Field: files", content(node)}));
}

// The first entry leaves out append and size and gets true and 1. The second gives its size as
// text, which is read as the number 3.
TEST_F(ConfigParsers, record_fields_take_defaults_and_a_null_list_reads_empty)
{
    const Json::Value node = parseJson(R"({"files": [{"filename": "a.log"}, {"filename": "b", "size": "3"}]})");
    test_records::Outer outer;
    ASSERT_TRUE(parseConfigNode(node, outer));
    ASSERT_EQ(outer.files.size(), 2u);
    EXPECT_EQ(outer.files[0].filename, "a.log");
    EXPECT_TRUE(outer.files[0].append);
    EXPECT_EQ(outer.files[0].size, 1);
    EXPECT_EQ(outer.files[1].size, 3);
    // The record still holds two files from the parse above, so this also shows that they are
    // cleared when the list is absent.
    EXPECT_TRUE(parseConfigNode(Json::Value(), outer));
    EXPECT_TRUE(outer.files.empty());
    EXPECT_TRUE(lines().empty());
}

// Reading a record is not all or nothing. With append refused, filename has already been replaced,
// while size keeps 42 even though the input holds a valid 7.
TEST_F(ConfigParsers, refused_field_keeps_earlier_fields_and_leaves_later_ones)
{
    test_records::Entry entry;
    entry.size = 42;
    EXPECT_FALSE(parseConfigNode(parseJson(R"({"filename": "x", "append": 1, "size": 7})"), entry));
    EXPECT_EQ(entry.filename, "x");
    EXPECT_FALSE(entry.append);
    EXPECT_EQ(entry.size, 42);
}

// A pose takes looser input than parseConfigBool or parseConfigNumber: true reads as 1 and null as
// 0. Absent members are set to zero and not kept, which is why roll loses its 9.
TEST_F(ConfigParsers, pose_members_default_to_zero)
{
    core::Pose pose;
    pose.roll = 9;
    ASSERT_TRUE(parseConfigPose(parseJson(R"({"x": 1, "yaw": true, "pitch": null})"), pose));
    EXPECT_EQ(pose.x, 1);
    EXPECT_EQ(pose.y, 0);
    EXPECT_EQ(pose.yaw, 1);
    EXPECT_EQ(pose.pitch, 0);
    EXPECT_EQ(pose.roll, 0);
    // A null node is accepted as a pose as well, without a log line.
    EXPECT_TRUE(parseConfigPose(Json::Value(), pose));
    EXPECT_TRUE(lines().empty());
}

TEST_F(ConfigParsers, pose_or_rectangle_with_a_non_numeric_member_is_refused_not_thrown)
{
    // One node serves both parsers, since each reads only the members it knows. Text with a unit
    // is refused here, although parseConfigNumber accepts it.
    const Json::Value node = parseJson(R"({"x": 1, "y": "2m", "width": 1, "height": 1})");
    core::Pose pose;
    pose.x = 5;
    EXPECT_FALSE(parseConfigPose(node, pose));
    // The valid x of 1 comes before the bad y, yet the pose keeps its 5: unlike a record, a pose
    // is changed only once all its members have been read.
    EXPECT_EQ(pose.x, 5);
    core::RectangleF rectangle(7, 7, 7, 7);
    EXPECT_FALSE(core::parseConfigRectangle(node, rectangle));
    EXPECT_EQ(rectangle.x, 7);
    const Lines notANumber{"Failed to parse numberic value: config node is not a number", content(node["y"])};
    // The same pair of lines appears twice, once from the pose and once from the rectangle. It
    // names the bad member's value but not the member.
    EXPECT_EQ(lines(), (Lines{notANumber[0], notANumber[1], notANumber[0], notANumber[1]}));
    capture.clear();
    const Json::Value array = parseJson("[1, 2]");
    EXPECT_FALSE(parseConfigPose(array, pose));
    EXPECT_EQ(lines(), (Lines{"Failed to parse pose: config node is not a JSON object", content(array)}));
}

// Position defaults to zero, but size is required. A missing height returns false without logging,
// so a caller that wants a message has to add its own. The target is again left untouched on
// refusal.
TEST_F(ConfigParsers, rectangle_needs_width_and_height)
{
    core::RectangleF rectangle(7, 7, 7, 7);
    EXPECT_FALSE(core::parseConfigRectangle(parseJson(R"({"x": 1, "y": 2, "width": 3})"), rectangle));
    EXPECT_EQ(rectangle.x, 7);
    EXPECT_TRUE(lines().empty());
    ASSERT_TRUE(core::parseConfigRectangle(parseJson(R"({"y": 2.5, "width": 3, "height": 4})"), rectangle));
    EXPECT_EQ(rectangle.x, 0);
    EXPECT_EQ(rectangle.y, 2.5f);
    EXPECT_EQ(rectangle.width, 3);
    EXPECT_EQ(rectangle.height, 4);
}

// Shows that the list parser takes poses as elements without a list parser of their own.
TEST_F(ConfigParsers, list_of_poses_reads_through_the_generic_forms)
{
    std::vector<core::Pose> poses;
    ASSERT_TRUE(parseConfigArray(parseJson(R"([{"x": 1}, {"z": 2}])"), poses));
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_EQ(poses[1].z, 2);
}

} // namespace
} // namespace vemo::system::config
