/*
 * Checks which points and boxes a circle reaches, with its rim counted as inside. Against an
 * axis-aligned box the nearest point of the box decides; against an oriented box the distance is
 * taken in that box's own frame. Most cases come in pairs just inside and just outside the limit.
 */
#include "algorithm/grid_cell_helper/bounding_circle.h"

#include "algorithm/grid_cell_helper/obb_2d.h"

#include <gtest/gtest.h>

namespace vemo::algorithm::GridCellHelper {
namespace {

using vemo::core::Vector2f;

TEST(BoundingCircle, contains_points_on_its_rim) {
    const BoundingCircle circle(Vector2f(0, 0), 1);
    EXPECT_TRUE(circle.contains(Vector2f(1, 0)));
    EXPECT_TRUE(circle.contains(Vector2f(0, -1)));
    // 0.71² + 0.71² is 1.0082, just over the squared radius, although the point lies within the
    // circle's bounding box.
    EXPECT_FALSE(circle.contains(Vector2f(0.71f, 0.71f)));
    EXPECT_EQ(-1, circle.getBoundingBox().getMinX());
    EXPECT_EQ(1, circle.getBoundingBox().getMaxY());
}

TEST(BoundingCircle, zero_radius_contains_only_its_centre_and_has_an_empty_box) {
    const BoundingCircle dot(Vector2f(2, 3), 0);
    EXPECT_TRUE(dot.contains(Vector2f(2, 3)));
    EXPECT_FALSE(dot.contains(Vector2f(2, 3.0001f)));
    // The box has no width and counts as empty, even though the circle still contains its centre.
    EXPECT_TRUE(dot.getBoundingBox().isEmpty());
}

TEST(BoundingCircle, box_intersection_by_nearest_point) {
    const BoundingCircle circle(Vector2f(0, 0), 1);
    struct Case {
        AABB2D box;
        bool expected;
    };
    const Case cases[] = {
        {AABB2D(0.7f, 0.7f, 2, 2), true},     // corner at distance² 0.98
        {AABB2D(0.8f, 0.8f, 2, 2), false},    // 1.28
        {AABB2D(1, -5, 3, 5), true},          // touches the rim across from the centre row
        {AABB2D(1.001f, -5, 3, 5), false},
        {AABB2D(-5, -1, 5, -0.5f), true},     // centre column within the box
        {AABB2D(-0.1f, -0.1f, 0.1f, 0.1f), true},
        {AABB2D(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, circle.intersects(c.box)) << c.box.getMinX() << "," << c.box.getMinY();
    }
}

TEST(BoundingCircle, oriented_box_intersection_by_distance_in_the_box_frame) {
    const OBB2D diagonal(Vector2f(0, 0), Vector2f(4, 4), 0.5f);
    EXPECT_TRUE(BoundingCircle(Vector2f(2, 2), 0.1f).intersects(diagonal));
    // The point (3, 1) is 2 / √2 ≈ 1.414 from the diagonal centre line; less the half width of 0.5
    // that leaves about 0.914, so radius 0.92 reaches the box and 0.9 does not.
    EXPECT_TRUE(BoundingCircle(Vector2f(3, 1), 0.92f).intersects(diagonal));
    EXPECT_FALSE(BoundingCircle(Vector2f(3, 1), 0.9f).intersects(diagonal));
    // Here the gap is past the end of the box: (5, 5) is about 1.414 from (4, 4).
    EXPECT_FALSE(BoundingCircle(Vector2f(5, 5), 0.9f).intersects(diagonal));
}

} // namespace
} // namespace vemo::algorithm::GridCellHelper
