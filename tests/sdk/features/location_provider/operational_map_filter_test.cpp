/*
 * Runs applyOperationalMapFilter on small bitmap grids and compares the cells afterwards. The
 * tracks and the expand radius select a band of cells, the mode picks the filter used there, and a
 * positive purge radius overwrites cells near a track with 127. The filter works in place: it
 * takes a const handle but changes the map behind it, so the tests read the result from the handle
 * they passed in. Cells are signed values stored as bytes, which makeMap() and cellsOf() convert
 * in either direction.
 */
#include "features/location_provider/operational_map_filter.h"

#include "features/location_provider/bitmap_map.h"
#include "features/location_provider/points_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vemo::features::location_provider {
namespace {

using Cells = std::vector<int8_t>;

// The mode that fills free cells inside occupied surroundings. The other modes used below are 0
// for a plain median and 1 for minimum then maximum.
constexpr int32_t thresholdedMedian = 2;

BitmapMap makeMap(int32_t columns, int32_t rows, const Cells& cells, float resolution = 1.0f,
                  core::Vector2f origin = core::Vector2f(0, 0))
{
    BitmapMap map;
    // Signed cells become bytes here, so -10 is stored as 246. The timestamp 5 lets later tests
    // tell a rewritten map, which has 0, from an untouched one.
    map.setMapData(origin, Eigen::Vector2i(columns, rows), resolution,
                   std::vector<uint8_t>(cells.begin(), cells.end()), 5);
    return map;
}

Cells cellsOf(const Map& map)
{
    // Converts the bytes back to signed values. The two iterators belong together only because
    // both getMapData() calls refer to the same vector.
    return Cells(map.getMapData().begin(), map.getMapData().end());
}

core::Line line(float x0, float y0, float x1, float y1)
{
    return core::Line{x0, y0, x1, y1, 0};
}

// A point on the centre of cell (1, 1) of a grid of 1 m cells: a band of
// radius 0.4 holds that cell alone.
const std::vector<core::Line> centreOfFirstCell = {line(1.5f, 1.5f, 1.5f, 1.5f)};

// Every cell of a small grid lies in the band.
const std::vector<core::Line> wholeGrid = {line(0, 0, 10, 10)};
// Larger than the distance from the diagonal track to the farthest cell of the 3 × 3 and 4 × 4
// grids that use it.
constexpr float wholeGridRadius = 20;

TEST(OperationalMapFilter, a_free_cell_among_occupied_is_filled_near_a_track_and_kept_far_from_it)
{
    // 10 × 5 cells of free space; two free cells of -10 ringed by occupied 40.
    Cells cells(50, -40);
    // Sets a 3 × 3 block to 40 and then its centre to -10. The centre must come last, or the block
    // would overwrite it. Cells are indexed row * 10 + column.
    const auto ring = [&](int row, int column) {
        for (int r = row - 1; r <= row + 1; ++r)
            for (int c = column - 1; c <= column + 1; ++c) cells[r * 10 + c] = 40;
        cells[row * 10 + column] = -10;
    };
    // The first centre, at (2.5, 1.5), lies on the track. The second, at (7.5, 2.5), is about 4.1
    // m from the track's end, so it stays free although its window is just as occupied.
    ring(1, 2);
    ring(2, 7);
    Cells expected = cells;
    expected[1 * 10 + 2] = 40;
    // The track runs along row 1 up to column 3; rows 0 and 2 lie 1 m away.
    const BitmapMap map = makeMap(10, 5, cells);
    EXPECT_TRUE(applyOperationalMapFilter({line(0.5f, 1.5f, 3.5f, 1.5f)}, map, 1, 0.8f, -1.0f, thresholdedMedian));
    EXPECT_EQ(cellsOf(map), expected);
}

TEST(OperationalMapFilter, thresholded_median_fills_only_a_free_cell_whose_window_is_known_and_mostly_occupied)
{
    // Values from -3 to 3 count as unknown, and a single one in the window prevents filling; 4 is
    // known and -4 is free. The median is the fifth of the nine sorted values, with the centre
    // included. In "median 22" four cells of -10 come before 22, so 22 is the median and is too
    // low to fill, while 23 is enough. The cell takes the median itself, not a fixed occupied
    // value: 60 in the mixed case.
    struct Case {
        const char* name;
        Cells window;  // 3 × 3, the centre is the cell filtered
        int8_t centre; // its value afterwards
    };
    const Case cases[] = {
        {"eight occupied neighbours", {40, 40, 40, 40, -10, 40, 40, 40, 40}, 40},
        {"one unknown 0", {40, 40, 40, 40, -10, 40, 40, 0, 40}, -10},
        {"one unknown 3", {40, 3, 40, 40, -10, 40, 40, 40, 40}, -10},
        {"one unknown -3", {40, 40, 40, -3, -10, 40, 40, 40, 40}, -10},
        {"4 is known", {40, 40, 40, 40, -10, 40, 4, 40, 40}, 40},
        {"median 22", {-10, -10, -10, 22, -10, 40, 40, 40, 40}, -10},
        {"median 23", {-10, -10, -10, 23, -10, 40, 40, 40, 40}, 23},
        {"median of mixed occupied", {30, 90, 50, 60, -10, 25, 70, 80, 100}, 60},
        {"centre -3 is not free", {40, 40, 40, 40, -3, 40, 40, 40, 40}, -3},
        {"centre -4 is free", {40, 40, 40, 40, -4, 40, 40, 40, 40}, 40},
        {"occupied centre stays", {40, 40, 40, 40, 10, 40, 40, 40, 40}, 10},
    };
    for (const Case& c : cases) {
        const BitmapMap map = makeMap(3, 3, c.window);
        EXPECT_TRUE(applyOperationalMapFilter(centreOfFirstCell, map, 1, 0.4f, -1.0f, thresholdedMedian)) << c.name;
        Cells expected = c.window;
        // The band holds the centre alone, so the other eight cells must come back unchanged.
        expected[4] = c.centre;
        EXPECT_EQ(cellsOf(map), expected) << c.name;
    }
}

TEST(OperationalMapFilter, the_window_size_must_be_odd_and_fit_the_grid)
{
    // 7 × 7: the centre's 3 × 3 ring is free, the outer cells occupied, so
    // only the 7 × 7 window fills it.
    Cells cells(49, 40);
    for (int r = 2; r <= 4; ++r)
        for (int c = 2; c <= 4; ++c) cells[r * 7 + c] = -40;
    cells[3 * 7 + 3] = -10;
    const std::vector<core::Line> centre = {line(3.5f, 3.5f, 3.5f, 3.5f)};
    struct Case {
        int32_t windowSize;
        int8_t centre;
    };
    // A window size n reaches n cells to either side, so 1 means 3 × 3 and 3 means 7 × 7. With 3,
    // 40 of the 49 cells are occupied and the median is 40. A size of 2 would see 16 occupied
    // cells of 25 and fill the centre too, so its -10 shows that even sizes are refused. A size of
    // 5 needs 11 × 11 cells, more than the grid has.
    for (const Case c : {Case{3, 40}, Case{1, -10}, Case{2, -10}, Case{0, -10}, Case{-1, -10}, Case{5, -10},
                         Case{std::numeric_limits<int32_t>::max(), -10}}) {
        const BitmapMap map = makeMap(7, 7, cells);
        // An unusable window size is no error: the call still returns true and the centre keeps
        // its value.
        EXPECT_TRUE(applyOperationalMapFilter(centre, map, c.windowSize, 0.4f, -1.0f, thresholdedMedian));
        EXPECT_EQ(cellsOf(map)[3 * 7 + 3], c.centre) << "window size " << c.windowSize;
    }
}

// Cells of a uniform free map keep their value under the filter; those whose
// centre lies within the purge radius of any track (and inside the band)
// become 127. Expected values come from the distance of each cell centre.
TEST(OperationalMapFilter, cells_within_the_purge_radius_of_any_track_inside_the_band_become_127)
{
    struct Case {
        const char* name;
        std::vector<core::Line> lines;
        float expand;
        float purge;
    };
    // The tracks run 0.35 to 0.45 m apart, so the cells purged around one also lie in the 0.8 m
    // band of the other. Handling one track must not undo the 127 written for the other.
    const std::vector<core::Line> two = {line(-1.1f, 3.3f, 0.9f, 3.3f), line(-1.0f, 3.75f, 1.1f, 3.65f)};
    const Case cases[] = {
        {"purge inside the band", {line(-0.93f, 3.02f, 0.61f, 4.13f)}, 0.8f, 0.3f},
        {"purge beyond the band", {line(-0.93f, 3.02f, 0.61f, 4.13f)}, 0.5f, 2.0f},
        {"purge 0", {line(-0.93f, 3.02f, 0.61f, 4.13f)}, 0.8f, 0.0f},
        {"purge negative", {line(-0.93f, 3.02f, 0.61f, 4.13f)}, 0.8f, -1.0f},
        {"second track's purge inside the first's band", two, 0.8f, 0.2f},
    };
    const core::Vector2f origin(-1.3f, 2.7f);
    const float resolution = 0.1f;
    const int32_t columns = 30, rows = 20;
    for (const Case& c : cases) {
        // With -40 everywhere the median has nothing to fill, so a changed cell can only come from
        // the purge.
        const BitmapMap map = makeMap(columns, rows, Cells(columns * rows, -40), resolution, origin);
        ASSERT_TRUE(applyOperationalMapFilter(c.lines, map, 1, c.expand, c.purge, thresholdedMedian)) << c.name;
        int purged = 0;
        for (int32_t row = 0; row < rows; ++row) {
            for (int32_t column = 0; column < columns; ++column) {
                const core::Vector2f centre(origin.x() + (column + 0.5f) * resolution,
                                            origin.y() + (row + 0.5f) * resolution);
                float distance = std::numeric_limits<float>::infinity();
                for (const core::Line& l : c.lines) {
                    const core::Vector2f a(l.startX, l.startY), b(l.endX, l.endY);
                    // The nearest point of the track: the cell centre is projected onto the line
                    // and t is clamped to 0..1 to stay between the ends. The tracks of these cases
                    // have a length, so the division is never by zero.
                    const float t = std::clamp((centre - a).dot(b - a) / (b - a).squaredNorm(), 0.0f, 1.0f);
                    distance = std::min(distance, (centre - (a + t * (b - a))).norm());
                }
                // Within 1 mm of either radius, float rounding may put the cell on either side, so
                // such cells are not judged.
                if (std::fabs(distance - c.expand) < 1e-3f || std::fabs(distance - c.purge) < 1e-3f)
                    continue;
                // The band limits the purge. With expand 0.5 and purge 2.0, a cell 1 m away keeps
                // -40.
                const bool purge = c.purge > 0 && distance < c.purge && distance < c.expand;
                purged += purge ? 1 : 0;
                EXPECT_EQ(int(cellsOf(map)[row * columns + column]), purge ? 127 : -40)
                    << c.name << " at column " << column << ", row " << row << ", " << distance << " m";
            }
        }
        // Makes sure that a case with a positive purge radius really purged something, and that 0
        // and -1 purged nothing.
        EXPECT_EQ(purged > 0, c.purge > 0) << c.name;
    }
}

TEST(OperationalMapFilter, median_and_min_max_modes_filter_their_windows)
{
    struct Case {
        const char* name;
        int32_t mode;
        int32_t columns, rows;
        Cells cells, expected;
    };
    // The plain median replaces 100 by 5, the fifth of the sorted window 1 to 8 and 100. In the
    // first min max case the minimum spreads -50 over rows and columns 0 to 2. The maximum then
    // leaves that block at -50, because the 10s in row 3 and column 3 do not count as neighbours.
    // In the second case the -50 sits in row 3 itself, so it does not spread, and its neighbours
    // in row 2 raise it to 10.
    const Case cases[] = {
        // The border cells keep their values.
        {"median", 0, 3, 3, {1, 2, 3, 4, 100, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 5, 6, 7, 8}},
        {"median of negatives", 0, 3, 3, {-1, -2, -3, -4, -100, -5, -6, -7, -8}, {-1, -2, -3, -4, -5, -5, -6, -7, -8}},
        // A low cell is opened away by minimum then maximum; the border takes part.
        {"min max", 1, 4, 4,
         {10, 10, 10, 10, 10, -50, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
         {-50, -50, -50, 10, -50, -50, -50, 10, -50, -50, -50, 10, 10, 10, 10, 10}},
        // The last row never serves as a neighbour, so a low cell there vanishes.
        {"min max on the last row", 1, 4, 4,
         {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, -50, 10, 10},
         {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        const BitmapMap map = makeMap(c.columns, c.rows, c.cells);
        EXPECT_TRUE(applyOperationalMapFilter(wholeGrid, map, 1, wholeGridRadius, -1.0f, c.mode)) << c.name;
        EXPECT_EQ(cellsOf(map), c.expected) << c.name;
    }
}

TEST(OperationalMapFilter, a_filtered_map_is_rewritten_for_every_handle_with_timestamp_zero)
{
    const BitmapMap map = makeMap(3, 3, {40, 40, 40, 40, -10, 40, 40, 40, 40}, 0.5f, core::Vector2f(2, 3));
    const Map other = map;
    // The track is the centre of cell (1, 1): 2 + 1.5 × 0.5 = 2.75 and 3 + 1.5 × 0.5 = 3.75.
    // Radius 0.2 is less than the 0.5 m to the next centre, so only that cell is filtered.
    EXPECT_TRUE(applyOperationalMapFilter({line(2.75f, 3.75f, 2.75f, 3.75f)}, map, 1, 0.2f, -1.0f, 2));
    EXPECT_EQ(int(int8_t(other.getMapData()[4])), 40);
    // The rewrite keeps position, size and resolution but replaces the timestamp 5 by 0, and the
    // second handle sees it as well.
    EXPECT_EQ(other.getMapTimestamp(), 0u);
    EXPECT_EQ(other.getMapPosition(), core::Vector2f(2, 3));
    EXPECT_EQ(other.getMapDimension(), Eigen::Vector2i(3, 3));
    EXPECT_FLOAT_EQ(other.getMapArea().width, 1.5f);
}

TEST(OperationalMapFilter, maps_it_cannot_filter_are_left_untouched)
{
    const Cells cells = {40, 40, 40, 40, -10, 40, 40, 40, 40};
    struct Case {
        const char* name;
        Map map;
        std::vector<core::Line> lines;
        bool result;
    };
    BitmapMap short_ = makeMap(3, 3, cells);
    // Leaves 8 cells on a 3 × 3 grid. The accessors give references, so this and the next two maps
    // can be put into states that setMapData() was not asked for.
    short_.getMapData().pop_back();
    BitmapMap flat = makeMap(3, 3, cells);
    flat.getMapResolution() = core::Vector2f(0, 0);
    BitmapMap negative = makeMap(3, 3, cells);
    // -3 × -3 is 9, the number of cells held, so a comparison of counts alone would accept this
    // grid.
    negative.getMapDimension() = Eigen::Vector2i(-3, -3);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Without tracks there is nothing to do, and the result is true even for an empty handle. With
    // a track, a map that cannot be filtered gives false.
    const Case cases[] = {
        {"no tracks", makeMap(3, 3, cells), {}, true},
        {"no tracks, empty handle", Map(), {}, true},
        {"cell count off the grid", short_, centreOfFirstCell, false},
        {"zero resolution", flat, centreOfFirstCell, false},
        {"negative dimension", negative, centreOfFirstCell, false},
        {"not a bitmap map", PointsMap(3), centreOfFirstCell, false},
        {"empty handle", Map(), centreOfFirstCell, false},
    };
    for (const Case& c : cases) {
        // cellsOf() would throw on an empty handle, so there is nothing to compare for one.
        const Cells before = c.map.isNull() ? Cells() : cellsOf(c.map);
        // With purge 0.1 and a track through the centre of the middle cell, a filter that ran
        // would leave its mark there as 127.
        EXPECT_EQ(applyOperationalMapFilter(c.lines, c.map, 1, 0.4f, 0.1f, 2), c.result) << c.name;
        if (c.map.isNull())
            continue;
        EXPECT_EQ(cellsOf(c.map), before) << c.name;
        // The original timestamps, 5 from makeMap() and 3 from PointsMap(3), show that the map was
        // not rewritten.
        EXPECT_EQ(c.map.getMapTimestamp(), c.map.getMapType() == MapType::Bitmap ? 5u : 3u) << c.name;
    }
    // Tracks with an end off every number cover no cell.
    const BitmapMap map = makeMap(3, 3, cells);
    // Radius 5 would cover the whole grid if the ends were finite. The call still returns true:
    // such tracks are skipped, not reported.
    EXPECT_TRUE(applyOperationalMapFilter({line(nan, 1.5f, 1.5f, 1.5f), line(-inf, 1.5f, inf, 1.5f)}, map, 1,
                                          5.0f, 1.0f, 2));
    EXPECT_EQ(cellsOf(map), cells);
}

} // namespace
} // namespace vemo::features::location_provider
