/*
 * Checks a rectangle of any direction, built from the two ends of its centre line and a half
 * width. The constructor should yield a local box centred on the origin and a transform whose x
 * axis runs from the first end to the second. Containment, bounding boxes and intersections are
 * then compared with numbers worked out by hand. Points on an edge count as inside, and a box
 * without length counts as empty.
 */
#include "algorithm/grid_cell_helper/obb_2d.h"

#include "algorithm/grid_cell_helper/bounding_circle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo::algorithm::GridCellHelper {
namespace {

using vemo::core::Vector2f;

void expectNear(const Vector2f& expected, const Vector2f& actual) {
    EXPECT_NEAR(expected.x(), actual.x(), 1e-5) << actual.transpose();
    EXPECT_NEAR(expected.y(), actual.y(), 1e-5) << actual.transpose();
}

TEST(OBB2D, horizontal_box_has_its_local_box_centre_and_corners) {
    const OBB2D box(Vector2f(0, 0), Vector2f(4, 0), 1);
    EXPECT_EQ(-2, box.getLocalBox().getMinX());
    EXPECT_EQ(-1, box.getLocalBox().getMinY());
    EXPECT_EQ(2, box.getLocalBox().getMaxX());
    EXPECT_EQ(1, box.getLocalBox().getMaxY());
    expectNear(Vector2f(2, 0), box.getCenter());
    std::vector<Vector2f> corners;
    box.getCorners(corners);
    ASSERT_EQ(4u, corners.size());
    // The corner order is part of the contract: it starts at the second end on the local +y side
    // and runs counter-clockwise.
    expectNear(Vector2f(4, 1), corners[0]);
    expectNear(Vector2f(0, 1), corners[1]);
    expectNear(Vector2f(0, -1), corners[2]);
    expectNear(Vector2f(4, -1), corners[3]);
    EXPECT_TRUE(box.contains(Vector2f(4, 1)));
    EXPECT_TRUE(box.contains(Vector2f(0, -1)));
    EXPECT_FALSE(box.contains(Vector2f(4.01f, 0)));
}

TEST(OBB2D, transform_maps_between_frames_both_ways) {
    const OBB2D box(Vector2f(1, 1), Vector2f(1, 5), 0.5f);
    const Transform2D& t = box.getTransform();
    expectNear(Vector2f(1, 3), Vector2f(t.x, t.y));
    expectNear(Vector2f(1, 5), t.toWorld(Vector2f(2, 0)));
    expectNear(Vector2f(2, 0), t.toLocal(Vector2f(1, 5)));
    // Local x points up in this box, so local +y is a quarter turn further, towards world -x: 0.5
    // along it takes the centre (1, 3) to (0.5, 3).
    expectNear(Vector2f(0.5f, 3), t.toWorld(Vector2f(0, 0.5f)));
    const AABB2D world = t.boundingBoxOf(-2, -0.5f, 2, 0.5f);
    EXPECT_NEAR(0.5, world.getMinX(), 1e-5);
    EXPECT_NEAR(5, world.getMaxY(), 1e-5);
}

TEST(OBB2D, diagonal_box_misses_a_box_inside_its_bounding_box) {
    const OBB2D box(Vector2f(0, 0), Vector2f(2, 2), 0.5f);
    const AABB2D corner(1.9f, 0, 2.5f, 0.3f);
    EXPECT_TRUE(box.getBoundingBox().intersects(corner));
    // The nearest corner (1.9, 0.3) lies 1.6 / sqrt(2), about 1.13, from the centre line, well
    // beyond the half width 0.5, although the bounding box reaches to about 2.35.
    EXPECT_FALSE(box.intersects(corner));
    EXPECT_TRUE(box.intersects(AABB2D(0.9f, 0.9f, 1.1f, 1.1f)));
    EXPECT_FALSE(box.intersects(AABB2D()));
}

TEST(OBB2D, zero_length_box_is_empty_and_intersects_nothing) {
    const OBB2D box(Vector2f(3, 3), Vector2f(3, 3), 1);
    EXPECT_TRUE(box.getLocalBox().isEmpty());
    EXPECT_FALSE(box.intersects(AABB2D(0, 0, 10, 10)));
    EXPECT_FALSE(box.intersects(OBB2D(Vector2f(0, 3), Vector2f(6, 3), 1)));
    const OBB2D unset;
    EXPECT_TRUE(unset.getBoundingBox().isEmpty());
    EXPECT_FALSE(unset.contains(Vector2f(0, 0)));
}

TEST(OBB2D, oriented_boxes_separated_along_a_rotated_axis_do_not_intersect) {
    const OBB2D diagonal(Vector2f(0, 0), Vector2f(4, 4), 0.5f);
    EXPECT_TRUE(diagonal.intersects(OBB2D(Vector2f(0, 4), Vector2f(4, 0), 0.5f)));
    // The centre lines are 1.5 / sqrt(2), about 1.06, apart while the half widths add up to 1, so
    // a sloping gap of about 0.06 parts the boxes.
    const OBB2D beside(Vector2f(1.5f, 0), Vector2f(5.5f, 4), 0.5f);
    EXPECT_TRUE(diagonal.getBoundingBox().intersects(beside.getBoundingBox()));
    EXPECT_FALSE(diagonal.intersects(beside));
    EXPECT_FALSE(beside.intersects(diagonal));
}

TEST(OBB2D, inside_needs_every_corner_within_the_other) {
    const OBB2D outer(Vector2f(0, 0), Vector2f(10, 0), 2);
    EXPECT_TRUE(OBB2D(Vector2f(1, 0), Vector2f(9, 0), 1).isInside(outer));
    EXPECT_TRUE(outer.isInside(outer));
    EXPECT_FALSE(OBB2D(Vector2f(1, 0), Vector2f(11, 0), 1).isInside(outer));
    EXPECT_FALSE(outer.isInside(OBB2D(Vector2f(1, 0), Vector2f(9, 0), 1)));
}

TEST(OBB2D, contains_a_circle_only_when_it_fits_wholly) {
    const OBB2D box(Vector2f(0, 0), Vector2f(10, 0), 2);
    EXPECT_TRUE(box.contains(BoundingCircle(Vector2f(5, 0), 2)));
    // Touches three sides with no slack; in the next case a shift of 0.5 takes the rim to y = 2.5,
    // past the side at 2.
    EXPECT_TRUE(box.contains(BoundingCircle(Vector2f(2, 0), 2)));
    EXPECT_FALSE(box.contains(BoundingCircle(Vector2f(5, 0.5f), 2)));
    EXPECT_FALSE(box.contains(BoundingCircle(Vector2f(12, 0), 0)));
}

} // namespace
} // namespace vemo::algorithm::GridCellHelper
