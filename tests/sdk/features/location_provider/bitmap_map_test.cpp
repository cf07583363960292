/*
 * Checks the bitmap map's cell grid: indexing, bounds, and what survives a new grid or a clear.
 * Cells sit in one flat array beside the origin, dimension, resolution and timestamp, and the
 * array may hold fewer cells than the dimension promises, so access is limited by both.
 */
#include "features/location_provider/bitmap_map.h"

#include <gtest/gtest.h>

namespace vemo::features::location_provider {
namespace {

TEST(BitmapMap, cells_are_row_major_and_bounded_by_the_grid)
{
    BitmapMap map;
    map.setMapData(core::Vector2f(0, 0), Eigen::Vector2i(4, 2), 0.05f, {0, 1, 2, 3, 4, 5, 6, 7}, 0);
    // The index is y * width + x: (3, 1) in a grid 4 wide is 1 * 4 + 3 = 7.
    EXPECT_EQ(map.getCell(3, 1), 7);
    EXPECT_EQ(map.getCell(1, 1), 5);
    // By the formula alone, (4, 0) would reach index 4, which belongs to (0, 1) and holds 4. The
    // column is checked too, so the answer is 0.
    EXPECT_EQ(map.getCell(4, 0), 0);
    EXPECT_EQ(map.getCell(0, 2), 0);
    map.setCell(4, 0, 9);
    map.setCell(0, 1, 9);
    EXPECT_EQ(map.getMapData(), (std::vector<uint8_t>{0, 1, 2, 3, 9, 5, 6, 7}));
}

TEST(BitmapMap, cells_beyond_those_held_read_as_zero_and_ignore_writes)
{
    BitmapMap map;
    // Carried as given: three cells for a 4 × 2 grid.
    map.setMapData(core::Vector2f(0, 0), Eigen::Vector2i(4, 2), 1, {1, 2, 3}, 0);
    EXPECT_EQ(map.getMapData().size(), 3u);
    EXPECT_EQ(map.getCell(2, 0), 3);
    // (3, 1) lies inside the grid, but its index 7 is past the three cells held.
    EXPECT_EQ(map.getCell(3, 1), 0);
    map.setCell(3, 1, 42);
    EXPECT_EQ(map.getMapData(), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(BitmapMap, set_map_grid_keeps_existing_cells_and_the_timestamp)
{
    BitmapMap map;
    map.setMapData(core::Vector2f(0, 0), Eigen::Vector2i(2, 1), 0.1f, {7, 8}, 42);
    map.setMapGrid(core::Vector2f(1, 2), Eigen::Vector2i(2, 2), 0.5f);
    // Growing from 2 × 1 to 2 × 2 appends zeros; as the width is unchanged, 7 and 8 keep their
    // positions.
    EXPECT_EQ(map.getMapData(), (std::vector<uint8_t>{7, 8, 0, 0}));
    EXPECT_EQ(map.getMapTimestamp(), 42u);
    EXPECT_EQ(map.getMapResolution(), core::Vector2f(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(map.getMapArea().width, 1.0f);
    map.setMapPosition(3, 4);
    EXPECT_EQ(map.getMapPosition(), core::Vector2f(3, 4));
    // Moving the position leaves the area where setMapGrid() put it, at x = 1.
    EXPECT_FLOAT_EQ(map.getMapArea().x, 1.0f);
}

TEST(BitmapMap, clear_keeps_origin_and_resolution)
{
    BitmapMap map;
    map.setMapData(core::Vector2f(1, 2), Eigen::Vector2i(2, 1), 0.1f, {7, 8}, 42);
    map.clear();
    EXPECT_EQ(map.getMapPosition(), core::Vector2f(1, 2));
    EXPECT_EQ(map.getMapResolution(), core::Vector2f(0.1f, 0.1f));
    EXPECT_EQ(map.getMapDimension(), Eigen::Vector2i(0, 0));
    EXPECT_TRUE(map.getMapData().empty());
    EXPECT_EQ(map.getMapTimestamp(), 0u);
    EXPECT_FLOAT_EQ(map.getMapArea().x, 1.0f);
    EXPECT_FLOAT_EQ(map.getMapArea().width, 0.0f);
}

} // namespace
} // namespace vemo::features::location_provider
