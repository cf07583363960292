/*
 * Checks a capsule, the area within a radius of a segment. Points and boxes are judged by their
 * distance to that segment, rim included, so the round ends leave out the corners of the bounding
 * box. Equal end points reduce the shape to a circle.
 */
#include "algorithm/grid_cell_helper/oriented_circle_ends_bounding_area.h"

#include <gtest/gtest.h>

namespace vemo::algorithm::GridCellHelper {
namespace {

using vemo::core::Vector2f;

TEST(OrientedCircleEndsBoundingArea, contains_the_ends_and_sides_but_not_beyond_the_end_caps) {
    const OrientedCircleEndsBoundingArea capsule(Vector2f(0, 0), Vector2f(10, 0), 1);
    EXPECT_TRUE(capsule.contains(Vector2f(-1, 0)));
    EXPECT_TRUE(capsule.contains(Vector2f(5, 1)));
    EXPECT_TRUE(capsule.contains(Vector2f(11, 0)));
    // The distance to the end (10, 0) is sqrt(1 + 0.25), about 1.12, so the point is outside
    // although the bounding box covers it.
    EXPECT_FALSE(capsule.contains(Vector2f(11, 0.5f)));
    EXPECT_FALSE(capsule.contains(Vector2f(5, 1.01f)));
    const AABB2D& box = capsule.getBoundingBox();
    EXPECT_EQ(-1, box.getMinX());
    EXPECT_EQ(-1, box.getMinY());
    EXPECT_EQ(11, box.getMaxX());
    EXPECT_EQ(1, box.getMaxY());
}

TEST(OrientedCircleEndsBoundingArea, intersects_boxes_near_caps_and_sides) {
    const OrientedCircleEndsBoundingArea capsule(Vector2f(0, 0), Vector2f(10, 0), 1);
    EXPECT_TRUE(capsule.intersects(AABB2D(10.5f, -0.2f, 12, 0.2f)));
    // The closest box corner (10.8, 0.8) is about 1.13 from (10, 0), so overlapping the bounding
    // box is not enough.
    EXPECT_FALSE(capsule.intersects(AABB2D(10.8f, 0.8f, 12, 2)));
    EXPECT_TRUE(capsule.intersects(AABB2D(4, 1, 6, 2)));
    EXPECT_FALSE(capsule.intersects(AABB2D()));
}

TEST(OrientedCircleEndsBoundingArea, zero_length_capsule_is_a_circle) {
    const OrientedCircleEndsBoundingArea dot(Vector2f(2, 2), Vector2f(2, 2), 1);
    EXPECT_TRUE(dot.contains(Vector2f(3, 2)));
    EXPECT_FALSE(dot.contains(Vector2f(2.8f, 2.8f)));
    EXPECT_TRUE(dot.intersects(AABB2D(2.5f, 2.5f, 4, 4)));
    EXPECT_EQ(1, dot.getBoundingBox().getMinX());
}

} // namespace
} // namespace vemo::algorithm::GridCellHelper
