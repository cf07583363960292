/*
 * Pins down how lists, optional values, pose pairs and string maps are converted between JSON and
 * C++ types. The reading half feeds parsed text to fromJsonVector and fromJsonOptional, with
 * attention to which odd inputs count as empty and which throw. The writing half compares compact
 * JSON text, because the choice between null, an empty array and a flag object is part of the
 * format.
 */
#include "robot_platforms/detail/kairon_json_converters.h"

#include "support/json_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

using pilotdeck::test::compactJson;

// Texts must be valid JSON, as a parse error is not reported. Json::Reader's default settings
// accept a bare scalar as the root, which inputs such as "7" and "true" need.
Json::Value parse(const char* text)
{
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

TEST(FromJsonVector, empty_array_empty_object_and_scalars_give_an_empty_list)
{
    // An object counts as an empty list only while it has no members; the next test shows it
    // failing with one.
    for (const char* text : {"[]", "{}", "null", "7", "\"x\"", "true"})
        EXPECT_TRUE(fromJsonVector<std::string>(parse(text)).empty()) << text;
}

TEST(FromJsonVector, object_with_members_or_one_bad_element_fails_the_whole_list)
{
    EXPECT_ANY_THROW(fromJsonVector<std::string>(parse(R"({"a": 1})")));
    // The nested array has no string form, while a number or a boolean would be converted.
    EXPECT_ANY_THROW(fromJsonVector<std::string>(parse(R"(["a", [1]])")));
    EXPECT_ANY_THROW(fromJsonVector<Pose>(parse(R"([{"x": 1}, 5])")));
}

TEST(FromJsonVector, elements_decode_in_order_by_their_entry_point)
{
    const auto poses = fromJsonVector<Pose>(parse(R"([{"x": 1}, {"yaw": 2}])"));
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_EQ(poses[0].x, 1);
    EXPECT_EQ(poses[1].yaw, 2);
    // Scalars other than strings are turned into their text, so 12 becomes "12" and false becomes
    // "false".
    EXPECT_EQ(fromJsonVector<std::string>(parse(R"(["a", 12, false])")),
              (std::vector<std::string>{"a", "12", "false"}));
}

TEST(FromJsonVector, map_kinds_are_the_integer_part_of_each_number)
{
    using features::location_provider::MapKind;
    struct Row {
        const char* text;
        std::vector<int> kinds;
    };
    // The fraction is cut off towards zero: 2.9 gives 2, and -2.9 gives -2 where rounding down
    // would give -3.
    for (const Row& row : {Row{"[0, 10, 2.9]", {0, 10, 2}}, Row{"[-2.9, 40]", {-2, 40}}}) {
        std::vector<int> kinds;
        for (const MapKind kind : fromJsonVector<MapKind>(parse(row.text))) kinds.push_back(static_cast<int>(kind));
        EXPECT_EQ(kinds, row.kinds) << row.text;
    }
    // A number written as a string is not converted, and it fails the list although the 0 before
    // it is valid.
    EXPECT_ANY_THROW(fromJsonVector<MapKind>(parse(R"([0, "10"])")));
}

TEST(FromJsonOptional, the_optional_member_decides_presence)
{
    struct Case {
        const char* text;
        bool present;
    };
    // A missing flag means present, so plain objects can be read as optional values; a null flag
    // counts as false.
    for (const Case& c : {Case{R"({"optional": false, "x": 1})", false}, Case{R"({"optional": true, "x": 1})", true},
                          Case{R"({"x": 1})", true}, Case{R"({"optional": null})", false}}) {
        const auto pose = fromJsonOptional<Pose>(parse(c.text));
        EXPECT_EQ(static_cast<bool>(pose), c.present) << c.text;
        // Guards the dereference when the presence check above has already failed.
        if (pose && c.present) {
            EXPECT_EQ(pose->x, 1) << c.text;
        }
    }
}

TEST(FromJsonOptional, unreadable_flag_or_non_object_fails)
{
    EXPECT_ANY_THROW(fromJsonOptional<Pose>(parse(R"({"optional": "no"})")));
    EXPECT_ANY_THROW(fromJsonOptional<Pose>(parse(R"({"optional": [true]})")));
    // An array cannot hold the flag member, so it is an error and not an absent value.
    EXPECT_ANY_THROW(fromJsonOptional<Pose>(parse("[1]")));
}

TEST(ToJsonOptional, absent_is_optional_false_present_adds_optional_true)
{
    EXPECT_EQ(compactJson(toJsonOptional(boost::optional<Pose>())), R"({"optional":false})");
    Pose pose;
    pose.x = 1.5;
    // Members come out in key order because Json::Value keeps objects sorted, which makes the
    // exact text comparable.
    EXPECT_EQ(compactJson(toJsonOptional(boost::make_optional(pose))),
              R"({"optional":true,"pitch":0.0,"roll":0.0,"x":1.5,"y":0.0,"yaw":0.0,"z":0.0})");
}

TEST(ToJsonVector, empty_list_is_an_array_never_null)
{
    EXPECT_EQ(compactJson(toJsonVector(std::vector<Pose>())), "[]");
    // The largest uint32_t would come out as -1 if it were written as a signed 32-bit number.
    EXPECT_EQ(compactJson(toJsonVector(std::vector<uint32_t>{1, 4294967295u})), "[1,4294967295]");
}

TEST(ToJsonPosePair, writes_first_and_second_poses)
{
    PosePair poses;
    poses.first.x = 1;
    poses.second.y = 2;
    const Json::Value json = toJsonPosePair(poses);
    EXPECT_EQ(json["first"]["x"].asDouble(), 1);
    EXPECT_EQ(json["second"]["y"].asDouble(), 2);
    // The opening [{"first":{ is 11 characters long, enough to show an array whose element is a
    // pair object.
    EXPECT_EQ(compactJson(toJsonVector(std::vector<PosePair>{poses})).substr(0, 11), R"([{"first":{)");
}

TEST(ToJsonStringMap, empty_map_is_null_entries_are_string_members_in_key_order)
{
    // Unlike an empty list, which stays an array, an empty map becomes null.
    EXPECT_TRUE(toJsonStringMap({}).isNull());
    EXPECT_EQ(compactJson(toJsonStringMap({{"b", "2"}, {"a", "1"}})), R"({"a":"1","b":"2"})");
}

} // namespace
} // namespace vemo::robot_platforms::detail
