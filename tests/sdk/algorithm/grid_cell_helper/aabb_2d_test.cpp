/*
 * Pins down the edge rules of the axis-aligned box: when it is empty, which bounds are inclusive,
 * and how expanding and clipping change it in place. Emptiness matters throughout, since a box
 * without width intersects nothing and adds nothing to another box, yet can still contain points
 * on its bounds.
 */
#include "algorithm/grid_cell_helper/aabb_2d.h"

#include <gtest/gtest.h>

namespace vemo::algorithm::GridCellHelper {
namespace {

using vemo::core::Vector2f;

TEST(AABB2D, default_box_is_empty_and_contains_no_point) {
    const AABB2D box;
    EXPECT_TRUE(box.isEmpty());
    EXPECT_FALSE(box.contains(Vector2f(0, 0)));
    // The default maximum is about -1.19e-7, so even -1e-8 lies beyond it.
    EXPECT_FALSE(box.contains(Vector2f(-1e-8f, -1e-8f)));
    EXPECT_FLOAT_EQ(-1.1920929e-7f, box.getMaxX());
}

TEST(AABB2D, zero_width_box_is_empty_intersects_nothing_but_contains_its_bounds) {
    const AABB2D line(1, 1, 1, 5);
    EXPECT_TRUE(line.isEmpty());
    EXPECT_TRUE(line.contains(Vector2f(1, 3)));
    // Tested in both directions, because either operand may be the empty one.
    EXPECT_FALSE(line.intersects(AABB2D(0, 0, 10, 10)));
    EXPECT_FALSE(AABB2D(0, 0, 10, 10).intersects(line));
}

TEST(AABB2D, boxes_touching_on_an_edge_or_corner_intersect) {
    const AABB2D box(0, 0, 1, 1);
    EXPECT_TRUE(box.intersects(AABB2D(1, 0, 2, 1)));
    EXPECT_TRUE(box.intersects(AABB2D(1, 1, 2, 2)));
    EXPECT_FALSE(box.intersects(AABB2D(1.0001f, 0, 2, 1)));
    for (const Vector2f& corner : box.corners()) EXPECT_TRUE(box.contains(corner));
}

TEST(AABB2D, expand_adopts_the_other_when_empty_and_ignores_empty_others) {
    AABB2D box;
    box.expand(AABB2D(1, 2, 3, 4));
    EXPECT_EQ(1, box.getMinX());
    EXPECT_EQ(4, box.getMaxY());
    // This box has zero width, so it is ignored: the maximum x stays 3 instead of growing to 5.
    box.expand(AABB2D(5, 5, 5, 9));
    EXPECT_EQ(3, box.getMaxX());
    box.expand(AABB2D(-1, 3, 2, 6));
    EXPECT_EQ(-1, box.getMinX());
    EXPECT_EQ(6, box.getMaxY());
    // Expanding a box by itself passes the same object as source and target, and must change
    // nothing.
    box.expand(box);
    EXPECT_EQ(2, box.getMinY());
}

TEST(AABB2D, clip_cuts_to_the_rectangle_and_empties_when_nothing_is_left) {
    AABB2D box(0, 0, 10, 10);
    // The rectangle is given as x, y, width and height, so it spans x 2 to 6 and y 3 to 23; the
    // box's own maximum y of 10 is the tighter limit.
    box.clip(vemo::core::RectangleF(2, 3, 4, 20));
    EXPECT_EQ(2, box.getMinX());
    EXPECT_EQ(3, box.getMinY());
    EXPECT_EQ(6, box.getMaxX());
    EXPECT_EQ(10, box.getMaxY());
    // Only the line x = 6 is common to both, which leaves no width, so the box falls back to
    // zeros.
    box.clip(vemo::core::RectangleF(6, 0, 5, 5));
    EXPECT_EQ(0, box.getMinX());
    EXPECT_EQ(0, box.getMaxX());
    EXPECT_EQ(0, box.getMaxY());
}

TEST(AABB2D, corners_come_in_fixed_order_and_replace_the_vector) {
    // Starts with seven stale entries to show that the result replaces them and is not appended.
    std::vector<Vector2f> corners(7, Vector2f(9, 9));
    AABB2D(0, 1, 2, 3).getCorners(corners);
    ASSERT_EQ(4u, corners.size());
    // The order starts at the maximum corner and runs counter-clockwise with y pointing up.
    EXPECT_EQ(Vector2f(2, 3), corners[0]);
    EXPECT_EQ(Vector2f(0, 3), corners[1]);
    EXPECT_EQ(Vector2f(0, 1), corners[2]);
    EXPECT_EQ(Vector2f(2, 1), corners[3]);
}

TEST(AABB2D, point_constructors_take_min_and_max_per_axis) {
    const AABB2D two(Vector2f(3, -1), Vector2f(1, 4));
    EXPECT_EQ(1, two.getMinX());
    EXPECT_EQ(-1, two.getMinY());
    const AABB2D four(Vector2f(0, 0), Vector2f(5, -2), Vector2f(-3, 1), Vector2f(2, 7));
    EXPECT_EQ(-3, four.getMinX());
    EXPECT_EQ(-2, four.getMinY());
    EXPECT_EQ(5, four.getMaxX());
    EXPECT_EQ(7, four.getMaxY());
}

} // namespace
} // namespace vemo::algorithm::GridCellHelper
