/*
 * Checks how an oriented box is cut into rows across its width and columns along its length,
 * either as rectangles or as boxes. Pieces are numbered from the end point back towards the start,
 * and the output vector is replaced on each call. The expected coordinates also fix the direction
 * in which each piece runs.
 */
#include "algorithm/grid_cell_helper/box_split.h"

#include <gtest/gtest.h>

namespace vemo::algorithm::GridCellHelper {
namespace {

using vemo::core::OrientedRect;
using vemo::core::Vector2f;

// Runs 4 long along x from the origin and has half width 1, so it covers y from -1 to 1.
const OBB2D fourByTwo(Vector2f(0, 0), Vector2f(4, 0), 1);

// Compares the centre line from start to end, so a piece with its ends swapped fails even though
// it covers the same area.
void expectRect(const OrientedRect& rect, float sx, float sy, float ex, float ey, float halfWidth) {
    EXPECT_NEAR(sx, rect.startX, 1e-5);
    EXPECT_NEAR(sy, rect.startY, 1e-5);
    EXPECT_NEAR(ex, rect.endX, 1e-5);
    EXPECT_NEAR(ey, rect.endY, 1e-5);
    EXPECT_NEAR(halfWidth, rect.halfWidth, 1e-5);
}

TEST(BoxSplit, non_positive_counts_or_one_by_one_give_one_piece) {
    // Filled beforehand so that leftovers from an earlier call would show in the size.
    std::vector<OrientedRect> rects(3);
    for (const auto& [rows, columns] : {std::pair{0, 5}, {3, -1}, {1, 1}}) {
        splitToRects(fourByTwo, rows, columns, rects);
        ASSERT_EQ(1u, rects.size());
        // Even an uncut box comes out reversed, starting at its end point (4, 0).
        expectRect(rects[0], 4, 0, 0, 0, 1);
        EXPECT_NEAR(-1, rects[0].bounds.y, 1e-5);
        EXPECT_NEAR(4, rects[0].bounds.width, 1e-5);
    }
    std::vector<OBB2D> boxes;
    splitToBoxes(fourByTwo, 0, 2, boxes);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(fourByTwo.corners(), boxes[0].corners());
}

TEST(BoxSplit, empty_box_gives_no_piece) {
    std::vector<OrientedRect> rects(2);
    // Start and end coincide, so the box has no length, and asking for four pieces still yields
    // none.
    splitToRects(OBB2D(Vector2f(1, 1), Vector2f(1, 1), 1), 2, 2, rects);
    EXPECT_TRUE(rects.empty());
    std::vector<OBB2D> boxes(2);
    splitToBoxes(OBB2D(), 1, 1, boxes);
    EXPECT_TRUE(boxes.empty());
}

TEST(BoxSplit, one_row_cuts_along_the_length_from_the_end) {
    std::vector<OrientedRect> rects;
    splitToRects(fourByTwo, 1, 2, rects);
    ASSERT_EQ(2u, rects.size());
    expectRect(rects[0], 4, 0, 2, 0, 1);
    expectRect(rects[1], 2, 0, 0, 0, 1);
    // Three columns leave no remainder: the pieces meet at the far end.
    splitToRects(fourByTwo, 1, 3, rects);
    ASSERT_EQ(3u, rects.size());
    // Each piece is 4/3 long, so the third runs from x = 4/3 to exactly 0.
    expectRect(rects[2], 4.0f / 3, 0, 0, 0, 1);
}

TEST(BoxSplit, one_column_cuts_across_with_pieces_spanning_the_length) {
    std::vector<OrientedRect> rects;
    splitToRects(fourByTwo, 2, 1, rects);
    ASSERT_EQ(2u, rects.size());
    // With a single column the pieces turn sideways: the centre line crosses the width at x = 2
    // from y = 1 to 0, and the half width of 2 covers the whole length.
    expectRect(rects[0], 2, 1, 2, 0, 2);
    expectRect(rects[1], 2, 0, 2, -1, 2);
}

TEST(BoxSplit, grid_split_goes_row_by_row_from_the_far_corner) {
    std::vector<OBB2D> boxes;
    splitToBoxes(fourByTwo, 2, 2, boxes);
    ASSERT_EQ(4u, boxes.size());
    // Each piece is 2 long and 1 wide. The row on the positive y side comes first, and within a
    // row the column at the far end does.
    const Vector2f centres[] = {{3, 0.5f}, {1, 0.5f}, {3, -0.5f}, {1, -0.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(centres[i].x(), boxes[i].getCenter().x(), 1e-5) << i;
        EXPECT_NEAR(centres[i].y(), boxes[i].getCenter().y(), 1e-5) << i;
        EXPECT_NEAR(0.5, boxes[i].getLocalBox().getMaxY(), 1e-5);
        EXPECT_NEAR(1, boxes[i].getLocalBox().getMaxX(), 1e-5);
    }
}

TEST(BoxSplit, pieces_of_a_rotated_box_stay_in_its_frame) {
    const OBB2D upright(Vector2f(0, 0), Vector2f(0, 6), 1);
    std::vector<OrientedRect> rects;
    splitToRects(upright, 1, 3, rects);
    ASSERT_EQ(3u, rects.size());
    // The length of 6 gives three pieces of 2, counted down from (0, 6), so the cuts follow the
    // box's axis and not the x axis.
    expectRect(rects[0], 0, 6, 0, 4, 1);
    expectRect(rects[2], 0, 2, 0, 0, 1);
}

} // namespace
} // namespace vemo::algorithm::GridCellHelper
