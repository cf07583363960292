/*
 * Checks a rectangle given by a centre line and a half width: the box computed on construction,
 * the short keys it is written with, and the two key forms it can be read from. Decoding fills the
 * line and half width but leaves the box at zero.
 */
#include "core/oriented_rect.h"

#include "support/json_text.h"

#include <gtest/gtest.h>

namespace vemo::core {
namespace {

using pilotdeck::test::compactJson;

using pilotdeck::test::parseJson;

void expectBox(const OrientedRect& rect, float x, float y, float width, float height) {
    EXPECT_NEAR(x, rect.bounds.x, 1e-6);
    EXPECT_NEAR(y, rect.bounds.y, 1e-6);
    EXPECT_NEAR(width, rect.bounds.width, 1e-6);
    EXPECT_NEAR(height, rect.bounds.height, 1e-6);
}

TEST(OrientedRect, construction_computes_the_box_around_the_four_corners) {
    // The corners lie one unit to either side of the line, at y = -1 and y = 1, for x from 0 to 2:
    // origin (0, -1), size 2 by 2.
    expectBox(OrientedRect(0, 0, 2, 0, 1), 0, -1, 2, 2);
    expectBox(OrientedRect(0, 0, 0, 2, 1), -1, 0, 2, 2);
    // With equal ends the line has no direction; the half width then spreads along y only, from
    // 3.5 to 4.5.
    expectBox(OrientedRect(3, 4, 3, 4, 0.5f), 3, 3.5f, 0, 1);
    expectBox(OrientedRect(), 0, 0, 0, 0);
}

TEST(OrientedRect, writes_short_keys_and_never_the_box) {
    EXPECT_EQ(compactJson(R"({"sx":1.0,"sy":2.0,"ex":3.0,"ey":4.0,"halfwidth":0.5})"), compactJson(toJson(OrientedRect(1, 2, 3, 4, 0.5f))));
}

TEST(OrientedRect, decodes_start_end_form_only_when_both_are_present) {
    const OrientedRect both = fromJson<OrientedRect>(parseJson(
        R"({"start":{"x":1,"y":2},"end":{"x":3,"y":4},"half_width":0.5,"halfwidth":9,"sx":7})"));
    EXPECT_EQ(1, both.startX);
    EXPECT_EQ(4, both.endY);
    EXPECT_EQ(0.5f, both.halfWidth);
    // With "end" missing, the long form is dropped entirely, "half_width" included.
    const OrientedRect startOnly = fromJson<OrientedRect>(parseJson(
        R"({"start":{"x":1,"y":2},"sx":5,"sy":6,"ex":7,"ey":8,"halfwidth":9,"half_width":1})"));
    EXPECT_EQ(5, startOnly.startX);
    EXPECT_EQ(8, startOnly.endY);
    EXPECT_EQ(9, startOnly.halfWidth);
    expectBox(startOnly, 0, 0, 0, 0);  // the owner recomputes it
    EXPECT_THROW(fromJson<OrientedRect>(parseJson(R"({"sx":"a"})")), Json::LogicError);
}

} // namespace
} // namespace vemo::core
