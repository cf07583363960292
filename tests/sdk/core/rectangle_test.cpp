/*
 * Checks that a rectangle can be read from two JSON layouts, origin with size or minimum with
 * maximum corner, and is written back as origin with size. The state of the "x" key alone selects
 * the layout. The float and integer variants share these rules but differ in how they treat
 * fractions.
 */
#include "core/rectangle.h"

#include "support/json_text.h"

#include <gtest/gtest.h>

namespace vemo::core {
namespace {

using pilotdeck::test::compactJson;

using pilotdeck::test::parseJson;

// One table row; the values follow the order of the members, and the JSON text doubles as the
// label of a failed check.
struct RectCase {
    const char* json;
    float x, y, width, height;
};

TEST(Rectangle, decodes_written_form_or_min_max_form_when_x_is_empty) {
    // An "x" that is missing, null or [] selects the corner form, where width is 4 - 1 = 3 and
    // height 6 - 2 = 4. A zero is a value and not empty, so {"x":0,...} stays in the written form
    // and its min_x and max_x are ignored. Corners left out count as 0.
    const RectCase cases[] = {
        {R"({"x":1,"y":2,"width":3,"height":4})", 1, 2, 3, 4},
        {R"({"min_x":1,"min_y":2,"max_x":4,"max_y":6})", 1, 2, 3, 4},
        {R"({"x":null,"min_x":1,"min_y":2,"max_x":4,"max_y":6})", 1, 2, 3, 4},
        {R"({"x":[],"min_x":1,"max_x":4})", 1, 0, 3, 0},
        {R"({"x":0,"min_x":1,"max_x":4})", 0, 0, 0, 0},
        {"null", 0, 0, 0, 0},
    };
    for (const RectCase& c : cases) {
        const RectangleF r = fromJson<RectangleF>(parseJson(c.json));
        EXPECT_EQ(c.x, r.x) << c.json;
        EXPECT_EQ(c.y, r.y) << c.json;
        EXPECT_EQ(c.width, r.width) << c.json;
        EXPECT_EQ(c.height, r.height) << c.json;
    }
}

TEST(Rectangle, float_form_round_trips_exactly_and_int_form_truncates) {
    // 0.1f has no exact binary form, yet the float must return bit for bit after its trip through
    // JSON.
    const RectangleF r(0.1f, -2.3f, 1e-7f, 4);
    EXPECT_EQ((Json::Value::Members{"height", "width", "x", "y"}), toJson(r).getMemberNames());
    const RectangleF back = fromJson<RectangleF>(toJson(r));
    EXPECT_EQ(r.x, back.x);
    EXPECT_EQ(r.width, back.width);
    // The corners are truncated before they are subtracted: 2.9 becomes 2 and the width is 7 - 2 =
    // 5. Subtracting first would give 4.1 and then a width of 4.
    const RectangleI cells = fromJson<RectangleI>(parseJson(R"({"min_x":2.9,"min_y":1,"max_x":7,"max_y":3})"));
    EXPECT_EQ(2, cells.x);
    EXPECT_EQ(5, cells.width);
    EXPECT_EQ(2, cells.height);
    EXPECT_EQ(compactJson(R"({"x":1,"y":2,"width":3,"height":4})"), compactJson(toJson(RectangleI(1, 2, 3, 4))));
}

} // namespace
} // namespace vemo::core
