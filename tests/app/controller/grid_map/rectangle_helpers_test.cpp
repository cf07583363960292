/*
 * Checks the rectangle helpers on small numbers. Areas include their left and top edges and leave
 * out the right and bottom ones. An empty rectangle holds nothing, adds nothing to a union and
 * stays empty in an intersection; intersect and unite write their result into the first argument.
 */
#include "host_api/controller/grid_map/rectangle_helpers.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

using core::RectangleF;
using core::Vector2f;

void expectRect(const RectangleF& expected, const RectangleF& actual)
{
    EXPECT_FLOAT_EQ(expected.x, actual.x);
    EXPECT_FLOAT_EQ(expected.y, actual.y);
    EXPECT_FLOAT_EQ(expected.width, actual.width);
    EXPECT_FLOAT_EQ(expected.height, actual.height);
}

TEST(RectangleHelpers, far_edges_are_outside_for_points_and_areas)
{
    const RectangleF rect(1, 2, 3, 4);
    EXPECT_TRUE(contains(rect, Vector2f(1, 2)));
    EXPECT_TRUE(contains(rect, Vector2f(3.9f, 5.9f)));
    EXPECT_FALSE(contains(rect, Vector2f(4, 3)));
    EXPECT_FALSE(contains(rect, Vector2f(2, 6)));
    EXPECT_FALSE(contains(rect, Vector2f(0.9f, 3)));

    EXPECT_TRUE(containsArea(rect, RectangleF(1, 2, 2.5f, 3.5f)));
    // An area that reaches the far edge, here x = 1 + 3 = 4, is not contained, so a rectangle does
    // not contain itself.
    EXPECT_FALSE(containsArea(rect, RectangleF(1, 2, 3, 1)));
    EXPECT_FALSE(containsArea(rect, RectangleF(2, 3, 1, 3)));
    EXPECT_FALSE(containsArea(RectangleF(), RectangleF()));
}

TEST(RectangleHelpers, intersect_leaves_an_empty_rectangle_and_zeroes_a_miss)
{
    RectangleF empty;
    intersect(empty, RectangleF(1, 1, 2, 2));
    expectRect(RectangleF(), empty);

    RectangleF overlap(0, 0, 4, 4);
    intersect(overlap, RectangleF(2, -1, 4, 3));
    expectRect(RectangleF(2, 0, 2, 2), overlap);

    RectangleF touching(0, 0, 1, 1);
    // The two share the edge x = 1 without common area, and the result is all zeros, position
    // included.
    intersect(touching, RectangleF(1, 0, 1, 1));
    expectRect(RectangleF(), touching);
}

TEST(RectangleHelpers, unite_copies_into_an_empty_rectangle_and_bounds_both_otherwise)
{
    RectangleF cleared;
    // The empty rectangle's corner (0, 0) must not count as a point to cover, or the result would
    // be (0, 0, 6, 8).
    unite(cleared, RectangleF(5, 6, 1, 2));
    expectRect(RectangleF(5, 6, 1, 2), cleared);

    RectangleF rect(0, 0, 1, 1);
    unite(rect, RectangleF(2, -3, 1, 1));
    expectRect(RectangleF(0, -3, 3, 4), rect);
}

TEST(RectangleHelpers, values_round_away_from_zero_to_the_step)
{
    struct Row {
        float value;
        float step;
        float rounded;
    };
    // 1.25 / 0.5 = 2.5 goes to 3 steps, so 1.5, and the sign is mirrored for negatives. A step of
    // zero or less returns the value unchanged.
    const Row rows[] = {{1.25f, 0.5f, 1.5f}, {-1.25f, 0.5f, -1.5f}, {1.5f, 0.5f, 1.5f},
                        {0, 0.5f, 0},        {0.3f, 0, 0.3f},       {0.3f, -1, 0.3f}};
    for (const Row& row : rows) {
        EXPECT_FLOAT_EQ(row.rounded, roundAwayToMultiple(row.value, row.step)) << row.value << " by " << row.step;
    }
}

TEST(RectangleHelpers, aligned_edges_move_away_from_zero)
{
    // The positive left edge moves right: 0.3 to 0.5 of the asked area is left out.
    expectRect(RectangleF(0.5f, -0.5f, 1.0f, 1.5f), alignRectToGrid(RectangleF(0.3f, -0.3f, 1, 1), 0.5f, 0.5f));
    // Edges are rounded, not sizes: right is 1.25, so 1.5, and bottom is 0.25, so 0.5. From (-1.5,
    // -1) that gives 3 × 1.5.
    expectRect(RectangleF(-1.5f, -1.0f, 3.0f, 1.5f),
               alignRectToGrid(RectangleF(-1.25f, -0.75f, 2.5f, 1), 0.5f, 0.5f));
}

} // namespace
} // namespace vemo::kairon::pilot_deck
