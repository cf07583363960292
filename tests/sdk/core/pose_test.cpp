/*
 * Checks the JSON forms of a pose, a single location and a list of locations. Pose and Location
 * are objects with named keys, where a missing number reads as zero. The list form is different:
 * it writes bare [x, y] pairs, so z and the digits past the second decimal are lost on the way
 * out.
 */
#include "core/pose.h"
#include "core/location.h"

#include "support/json_text.h"

#include <gtest/gtest.h>

namespace vemo::core {
namespace {

using pilotdeck::test::compactJson;

using pilotdeck::test::parseJson;

TEST(Pose, round_trips_and_missing_keys_read_as_zero) {
    // These values have exact binary forms, so the comparisons below need no tolerance.
    const Pose pose{1.5, -2, 3, 0.25, -0.5, 1};
    EXPECT_EQ(compactJson(R"({"x":1.5,"y":-2.0,"z":3.0,"yaw":0.25,"pitch":-0.5,"roll":1.0})"), compactJson(toJson(pose)));
    const Pose back = fromJson<Pose>(toJson(pose));
    EXPECT_EQ(pose.roll, back.roll);
    const Pose partial = fromJson<Pose>(parseJson(R"({"x":1,"y":2})"));
    EXPECT_EQ(1, partial.x);
    EXPECT_EQ(0, partial.z + partial.yaw + partial.pitch + partial.roll);
    // Leniency covers missing keys only: an array in place of the object, or text in place of a
    // number, throws.
    EXPECT_THROW(fromJson<Pose>(parseJson("[]")), Json::LogicError);
    EXPECT_THROW(fromJson<Pose>(parseJson(R"({"x":"1"})")), Json::LogicError);
}

TEST(Location, reads_missing_z_as_zero) {
    const Location l = fromJson<Location>(parseJson(R"({"x":1,"y":2})"));
    EXPECT_EQ(2, l.y);
    EXPECT_EQ(0, l.z);
    EXPECT_EQ(compactJson(R"({"x":1.0,"y":2.0,"z":0.0})"), compactJson(toJson(l)));
}

// 1.234 becomes 1.23 and -0.126 becomes -0.13, so negatives round to the nearest step and are not
// cut towards zero. The z of 5 leaves no trace in the output.
TEST(LocationList, encodes_pairs_rounded_to_two_decimals_and_empty_as_null) {
    const std::vector<Location> points = {{1.234, -0.126, 5}, {2.5, 0, 0}};
    EXPECT_EQ(compactJson("[[1.23,-0.13],[2.5,0.0]]"), compactJson(toJson(points)));
    EXPECT_EQ(Json::Value(), toJson(std::vector<Location>{}));
}

// A bad element still yields a point, so positions in the list are kept: [3] gives x 3 and y 0,
// and the bare 5 gives x 0.
TEST(LocationList, decodes_pairs_with_zero_z_and_tolerates_short_or_odd_elements) {
    const auto points = fromJson<std::vector<Location>>(parseJson("[[1,2],[3],5,[4,5,6]]"));
    ASSERT_EQ(4u, points.size());
    EXPECT_EQ(2, points[0].y);
    EXPECT_EQ(0, points[0].z);
    EXPECT_EQ(3, points[1].x);
    EXPECT_EQ(0, points[1].y);
    EXPECT_EQ(0, points[2].x);
    EXPECT_EQ(5, points[3].y);
    // A value that is not a filled array decodes to an empty list without throwing. Null matters
    // most, as it is what an empty list is encoded to.
    for (const char* empty : {"null", "[]", "{}", "7"}) {
        EXPECT_TRUE(fromJson<std::vector<Location>>(parseJson(empty)).empty()) << empty;
    }
}

} // namespace
} // namespace vemo::core
