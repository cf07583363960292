/*
 * Checks the conversion of shapes and segments into runs of grid cells, where a run is a row with
 * a begin column and an end column one past the last cell. Small hand-worked cases fix the rules
 * for edges, corners and empty shapes, and a randomised test compares the results with a plain
 * cell-by-cell search. Shape queries stay within the grid, whereas line cells may lie off it until
 * they are clipped. The helpers hand each query a vector that already holds a stale run, so a
 * query that fails to replace it breaks the comparison.
 */
#include "algorithm/grid_cell_helper/grid_cells.h"

#include "algorithm/grid_cell_helper/oriented_circle_ends_bounding_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>

namespace vemo::algorithm::GridCellHelper {
namespace {

using vemo::core::Vector2f;
using Runs = std::vector<CellRun>;

// Cells are 1 wide with the origin at (0, 0), so cell indices can be read straight off the
// coordinates in the tests.
const CellGrid tenByTen(1, 0, 0, 10, 10);

Runs intersected(const I2DBoundingArea& shape, const CellGrid& grid = tenByTen) {
    // A run that no expected result contains, there to show that the query clears its output.
    Runs runs{{99, 99, 99}};
    getIntersectedCells(shape, grid, runs);
    return runs;
}

Runs centred(const I2DBoundingArea& shape, const CellGrid& grid = tenByTen) {
    Runs runs{{99, 99, 99}};
    getCenterCoveredCells(shape, grid, runs);
    return runs;
}

Runs line(Vector2f start, Vector2f end, const CellGrid& grid = tenByTen) {
    Runs runs{{99, 99, 99}};
    getLineCells(start, end, grid, runs);
    return runs;
}

// Every run of cells whose centre the shape contains (or whose box it
// intersects), testing each cell of the shape's bounding box.
Runs bruteForce(const I2DBoundingArea& shape, const CellGrid& grid, bool boxes) {
    Runs runs;
    const CellRange range = getCellRange(grid, shape.getBoundingBox());
    for (int32_t row = range.y0; row <= range.y1; ++row) {
        bool open = false;
        // Goes one column past the range on purpose: the extra step counts as outside and closes a
        // run that reaches the last column.
        for (int32_t column = range.x0; column <= range.x1 + 1; ++column) {
            const float minX = static_cast<float>(column) * grid.resolution + grid.originX;
            const float minY = static_cast<float>(row) * grid.resolution + grid.originY;
            const AABB2D cell(minX, minY, minX + grid.resolution, minY + grid.resolution);
            // The column check comes first, so the shape is not asked about the extra column.
            const bool in = column <= range.x1 && (boxes ? shape.intersects(cell)
                                                         : shape.contains(getCellCenter(grid, column, row)));
            if (in && !open) runs.push_back({row, column, column});
            // The end is exclusive: a run over columns 2 and 3 is closed at column 4.
            if (!in && open) runs.back().endColumn = column;
            open = in;
        }
    }
    return runs;
}

// Covers columns 2-3 and 6-7 of row 4 and nothing else.
class TwoStretches : public I2DBoundingArea {
public:
    const AABB2D& getBoundingBox() const override { return box_; }
    bool contains(const Vector2f& p) const override { return left_.contains(p) || right_.contains(p); }
    bool intersects(const AABB2D& box) const override { return left_.intersects(box) || right_.intersects(box); }

private:
    // Spans both stretches and the gap between them, so a query that trusts the bounding box or
    // stops after the first run gives a wrong answer.
    AABB2D box_{2.2f, 4.2f, 7.8f, 4.8f};
    AABB2D left_{2.2f, 4.2f, 3.8f, 4.8f};
    AABB2D right_{6.2f, 4.2f, 7.8f, 4.8f};
};

TEST(GridCells, cell_index_and_centre_follow_the_origin) {
    const CellGrid grid(0.5f, -1, 2, 8, 8);
    EXPECT_EQ(Eigen::Vector2i(0, 0), getCellIndex(grid, Vector2f(-1, 2)));
    // Indices round down, not towards zero: (-1.01 + 1) / 0.5 is -0.02, which gives -1.
    EXPECT_EQ(Eigen::Vector2i(-1, -1), getCellIndex(grid, Vector2f(-1.01f, 1.99f)));
    // The row is (12 - 2) / 0.5 = 20 although the grid has 8 rows, so an index is not limited to
    // the grid.
    EXPECT_EQ(Eigen::Vector2i(2, 20), getCellIndex(grid, Vector2f(0, 12)));
    EXPECT_EQ(Vector2f(0.25f, 3.75f), getCellCenter(grid, 2, 3));
    // Coordinates too large for a 32-bit index stop at its limits instead of overflowing.
    EXPECT_EQ(Eigen::Vector2i(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()),
              getCellIndex(grid, Vector2f(1e30f, -1e30f)));
}

TEST(GridCells, cell_range_is_clamped_and_a_max_on_a_boundary_takes_the_next_cell) {
    struct Case {
        AABB2D box;
        int32_t x0, y0, x1, y1;
    };
    // Both ends of a range are inclusive. In the first case x from -3 is raised to column 0, and
    // the maximum of 1, lying on a boundary, takes column 1 as well. An empty box gives the range
    // 0, 0 to -1, -1, over which a loop does nothing.
    const Case cases[] = {
        {AABB2D(-3, 2.5f, 1, 3), 0, 2, 1, 3},
        {AABB2D(2.5f, 2.5f, 3.5f, 3.5f), 2, 2, 3, 3},
        {AABB2D(8, 8, 30, 30), 8, 8, 9, 9},
        {AABB2D(), 0, 0, -1, -1},
        {AABB2D(1, 1, 1, 5), 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        const CellRange range = getCellRange(tenByTen, c.box);
        EXPECT_EQ(c.x0, range.x0);
        EXPECT_EQ(c.y0, range.y0);
        EXPECT_EQ(c.x1, range.x1);
        EXPECT_EQ(c.y1, range.y1);
    }
    // Boxes wholly off the grid, on either side, must give an empty range and not be pulled onto
    // the border cells.
    EXPECT_TRUE(getCellRange(tenByTen, AABB2D(11, 11, 20, 20)).isEmpty());
    EXPECT_TRUE(getCellRange(tenByTen, AABB2D(-20, -20, -11, -11)).isEmpty());
}

TEST(GridCells, intersected_cells_include_a_cell_that_only_touches_the_shape) {
    EXPECT_EQ((Runs{{0, 2, 4}}), intersected(AABB2D(2.2f, 0.2f, 3.8f, 0.8f)));
    // The right edge at x = 4 touches column 4, so the run ends at 5; with the edge at 3.8 in the
    // case above it ended at 4.
    EXPECT_EQ((Runs{{0, 2, 5}}), intersected(AABB2D(2.2f, 0.2f, 4, 0.8f)));
    EXPECT_EQ((Runs{}), intersected(AABB2D()));
    EXPECT_EQ((Runs{{4, 4, 6}, {5, 4, 6}}), intersected(BoundingCircle(Vector2f(5, 5), 0.5f)));
}

TEST(GridCells, non_convex_shape_yields_every_run_of_a_row) {
    // Columns 4 and 5 lie in the gap, so the row has to be reported as two runs, not joined into
    // one.
    EXPECT_EQ((Runs{{4, 2, 4}, {4, 6, 8}}), intersected(TwoStretches()));
    EXPECT_EQ((Runs{{4, 2, 4}, {4, 6, 8}}), centred(TwoStretches()));
}

TEST(GridCells, centre_covered_cells_count_centres_on_the_shape_edge) {
    // Centres lie at .5: the box edge through them counts as inside.
    EXPECT_EQ((Runs{{1, 2, 5}, {2, 2, 5}}), centred(AABB2D(2.5f, 1.5f, 4.5f, 2.5f)));
    // Moving the sides in by 0.01 drops the centres at 2.5 and 4.5, leaving column 3 alone.
    EXPECT_EQ((Runs{{1, 3, 4}, {2, 3, 4}}), centred(AABB2D(2.51f, 1.5f, 4.49f, 2.5f)));
    // The circle sits on the centre of column 4, row 5. Radius 1 just reaches the centres one cell
    // away in each direction, while the diagonal ones are about 1.41 away.
    EXPECT_EQ((Runs{{4, 4, 5}, {5, 3, 6}, {6, 4, 5}}), centred(BoundingCircle(Vector2f(4.5f, 5.5f), 1)));
    // The capsule sticks out on both sides of the grid, and the run is cut to columns 0 to 9.
    EXPECT_EQ((Runs{{5, 0, 10}}), centred(OrientedCircleEndsBoundingArea(Vector2f(-5, 5.5f), Vector2f(15, 5.5f), 0.4f)));
    // The nearest centres are about 0.71 away, so a shape can lie over cells and still cover none
    // by centre.
    EXPECT_EQ((Runs{}), centred(BoundingCircle(Vector2f(5, 5), 0.4f)));
}

TEST(GridCells, zero_radius_capsule_covers_centres_on_its_diagonal) {
    EXPECT_EQ((Runs{{0, 0, 1}, {1, 1, 2}, {2, 2, 3}}),
              centred(OrientedCircleEndsBoundingArea(Vector2f(0.5f, 0.5f), Vector2f(2.5f, 2.5f), 0)));
}

TEST(GridCells, cells_of_sdk_shapes_match_testing_every_cell) {
    const CellGrid grid(0.05f, -3.1f, 1.7f, 160, 150);
    // The fixed seed repeats the same shapes on each run, so the index printed on failure
    // identifies the case.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-4, 6), y(1, 10), r(0, 1.5f);
    // Ends and radii snapped to the cell lattice put many centres exactly on edges.
    const auto snap = [](float v) { return std::round(v * 40) / 40; };
    for (int i = 0; i < 300; ++i) {
        const bool snapped = i % 2 == 0;
        Vector2f a(x(random), y(random)), b(x(random), y(random));
        float radius = r(random);
        if (snapped) {
            a = Vector2f(snap(a.x()) - 0.025f, snap(a.y()) + 0.025f);
            // Among the snapped cases every second one gets a vertical segment, and every fourth
            // has both ends equal, which covers shapes of zero length.
            b = Vector2f(i % 4 == 0 ? a.x() : snap(b.x()), i % 8 == 0 ? a.y() : snap(b.y()));
            radius = snap(radius);
        }
        const OrientedCircleEndsBoundingArea capsule(a, b, radius);
        const OBB2D box(a, b, radius);
        const BoundingCircle circle(a, radius);
        const AABB2D aabb(a, b);
        for (const I2DBoundingArea* shape : std::initializer_list<const I2DBoundingArea*>{&capsule, &box, &circle, &aabb}) {
            // The exact runs are compared, not just the set of cells, so order and splitting must
            // agree too.
            ASSERT_EQ(bruteForce(*shape, grid, false), centred(*shape, grid)) << i;
            ASSERT_EQ(bruteForce(*shape, grid, true), intersected(*shape, grid)) << i;
        }
    }
}

TEST(GridCells, line_cells_follow_the_rows_a_segment_crosses) {
    struct Case {
        Vector2f start, end;
        Runs expected;
    };
    // Swapping the ends must not change the result. For the segment from (-0.7, 0.5) to (1.3,
    // 2.5), x is -0.2 where it enters row 1 and 0.8 where it enters row 2, giving columns -1, then
    // -1 to 0, then 0 to 1. Column -1 is kept, as lines are not cut to the grid here.
    const Case cases[] = {
        {{0.5f, 0.5f}, {3.5f, 0.5f}, {{0, 0, 4}}},
        {{3.5f, 0.5f}, {0.5f, 0.5f}, {{0, 0, 4}}},
        {{0.5f, 0.5f}, {0.5f, 2.5f}, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}},
        {{0.5f, 2.5f}, {0.5f, 0.5f}, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}},
        {{-0.7f, 0.5f}, {1.3f, 2.5f}, {{0, -1, 0}, {1, -1, 1}, {2, 0, 2}}},
        // Along a column line and along a row line.
        {{2, 0.5f}, {2, 2.5f}, {{0, 2, 3}, {1, 2, 3}, {2, 2, 3}}},
        {{0.5f, 3}, {4.5f, 3}, {{3, 0, 5}}},
        // Through the grid corner (1, 1).
        {{0.5f, 0.5f}, {1.5f, 1.5f}, {{0, 0, 2}, {1, 1, 2}}},
        {{4.2f, 4.2f}, {4.2f, 4.2f}, {{4, 4, 5}}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, line(c.start, c.end)) << c.start.transpose();
}

TEST(GridCells, line_cells_refuse_non_finite_ends) {
    Runs runs;
    EXPECT_THROW(getLineCells(Vector2f(NAN, 0), Vector2f(1, 1), tenByTen, runs), std::invalid_argument);
    EXPECT_THROW(getLineCells(Vector2f(0, 0), Vector2f(1, INFINITY), tenByTen, runs), std::invalid_argument);
}

TEST(GridCells, clipping_keeps_only_cells_on_the_grid) {
    // Starts below and left of the grid and ends beyond its far corner, so both rows and columns
    // need cutting.
    Runs runs = line(Vector2f(-0.7f, -0.5f), Vector2f(12.5f, 12.5f));
    clipRuns(tenByTen, runs);
    ASSERT_FALSE(runs.empty());
    for (const CellRun& run : runs) {
        EXPECT_GE(run.row, 0);
        EXPECT_LT(run.row, 10);
        EXPECT_GE(run.beginColumn, 0);
        EXPECT_LE(run.endColumn, 10);
        // A run left without cells must be removed, not kept with equal ends.
        EXPECT_LT(run.beginColumn, run.endColumn);
    }
    EXPECT_EQ(0, runs.front().row);
    // The segment crosses row 0 from x of about -0.19 to 0.82, so its run starts at column -1
    // before clipping and at 0 after.
    EXPECT_EQ(0, runs.front().beginColumn);
}

TEST(GridCells, grid_refuses_a_resolution_that_is_not_positive) {
    EXPECT_THROW(CellGrid(0, 0, 0, 1, 1), std::invalid_argument);
    EXPECT_THROW(CellGrid(-1, 0, 0, 1, 1), std::invalid_argument);
    // NaN needs its own case because a test for "zero or less" is false for it.
    EXPECT_THROW(CellGrid(NAN, 0, 0, 1, 1), std::invalid_argument);
    EXPECT_THROW(CellGrid(1, 0, 0, -1, 1), std::invalid_argument);
    const CellGrid grid(0.5f, 1, 2, 4, 6);
    EXPECT_EQ(0.25f, grid.halfResolution);
    // The end is the origin plus the cell count times the resolution: 1 + 4 * 0.5 = 3, and 2 + 6 *
    // 0.5 = 5 for y.
    EXPECT_EQ(3, grid.endX);
    EXPECT_EQ(5, grid.endY);
}

} // namespace
} // namespace vemo::algorithm::GridCellHelper
