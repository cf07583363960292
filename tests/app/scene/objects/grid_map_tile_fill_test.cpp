/*
 * Checks the arithmetic that copies map cells into tile textures, without any engine. A tile, the
 * buffer's area and the updated rectangle are intersected, and the result says which pixel and
 * which cell come first and how many to copy. The rounding that picks a tile's key and the
 * conversion of a cell value to a colour are checked on their own through static functions of
 * SLAMMap3DObject.
 */
#include "scene/objects/grid_map_tile_fill.h"
#include "scene/objects/slam_map3d_object.h"

#include <gtest/gtest.h>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

// One overlap, with both rectangles in metres. The expected values are listed as first pixel
// column and row, first cell column and row, then the column and row counts.
struct FillCase {
    const char* label;
    core::RectangleF tile;
    core::RectangleF updated;
    GridMapTileFill expected;
};

// A 256 × 256-cell buffer at 0.05 m around the origin: tiles of 6.4 m, keys -1 … 1.
const core::RectangleF area(-6.4f, -6.4f, 12.8f, 12.8f);

TEST(GridMapTileFill, overlap_gives_first_pixel_first_cell_and_counts)
{
    // At 0.05 m a 6.4 m tile has 128 pixels. The lower-left tile starts at -9.6, 3.2 m before the
    // buffer, so 64 pixels are skipped and 64 remain for cells 0 to 63. The small update starts at
    // pixel (0 + 3.2) / 0.05 = 64 and cell (0 + 6.4) / 0.05 = 128, and covers 0.5 / 0.05 = 10
    // columns and 0.25 / 0.05 = 5 rows.
    const FillCase cases[] = {
        {"lower-left tile gets its upper-right quarter from cell 0", {-9.6f, -9.6f, 6.4f, 6.4f}, area,
         {64, 64, 0, 0, 64, 64}},
        {"centre tile gets all pixels from cell 64", {-3.2f, -3.2f, 6.4f, 6.4f}, area, {0, 0, 64, 64, 128, 128}},
        {"upper-right tile gets its lower-left quarter from cell 192", {3.2f, 3.2f, 6.4f, 6.4f}, area,
         {0, 0, 192, 192, 64, 64}},
        {"an update ending on the tile border gives that tile nothing", {3.2f, 3.2f, 6.4f, 6.4f},
         {0, 0, 3.2f, 3.2f}, {0, 0, 0, 0, 0, 0}},
        {"a small update inside the centre tile", {-3.2f, -3.2f, 6.4f, 6.4f}, {0, 0, 0.5f, 0.25f},
         {64, 64, 128, 128, 10, 5}},
        {"an update beyond the buffer reads no cell before it", {-16, -16, 6.4f, 6.4f}, {-20, -20, 40, 40},
         {0, 0, 0, 0, 0, 0}},
        {"an update beyond the buffer's far edge stops at its last cell", {3.2f, 3.2f, 6.4f, 6.4f},
         {-20, -20, 40, 40}, {0, 0, 192, 192, 64, 64}},
        {"no overlap", {10, 10, 6.4f, 6.4f}, {0, 0, 1, 1}, {0, 0, 0, 0, 0, 0}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.label);
        const GridMapTileFill fill = gridMapTileFill(c.tile, area, c.updated, 256, 256);
        // A fill is empty as soon as one count is 0; its offsets then mean nothing and are not
        // compared.
        if (c.expected.columns == 0) {
            EXPECT_TRUE(fill.columns == 0 || fill.rows == 0);
            continue;
        }
        EXPECT_EQ(fill.column, c.expected.column);
        EXPECT_EQ(fill.row, c.expected.row);
        EXPECT_EQ(fill.sourceColumn, c.expected.sourceColumn);
        EXPECT_EQ(fill.sourceRow, c.expected.sourceRow);
        EXPECT_EQ(fill.columns, c.expected.columns);
        EXPECT_EQ(fill.rows, c.expected.rows);
    }
}

TEST(GridMapTileFill, a_buffer_smaller_than_its_area_claims_is_never_read_past)
{
    // 256 cells claimed over 12.8 m but 100 given: the counts stop at the buffer.
    const GridMapTileFill fill = gridMapTileFill({-3.2f, -3.2f, 6.4f, 6.4f}, area, area, 100, 100);
    // First index plus count is one past the last cell read, so it may equal the buffer size but
    // not exceed it.
    EXPECT_LE(fill.sourceColumn + fill.columns, 100);
    EXPECT_LE(fill.sourceRow + fill.rows, 100);
    EXPECT_LE(fill.column + fill.columns, gridMapTilePixels);
}

TEST(SLAMMap3DObject, tile_keys_round_to_the_nearest_tile_centre)
{
    EXPECT_EQ(SLAMMap3DObject::tileKeyOf(0, 0, 6.4f, 6.4f), (TileKey{0, 0}));
    // Tile 0 is centred on the origin and ends at 3.2. That border itself, 3.2 / 6.4 = 0.5,
    // belongs to tile 1, while 3.1 / 6.4 = 0.48 still rounds to 0.
    EXPECT_EQ(SLAMMap3DObject::tileKeyOf(3.2f, 3.2f, 6.4f, 6.4f), (TileKey{1, 1}));
    EXPECT_EQ(SLAMMap3DObject::tileKeyOf(-3.3f, 3.1f, 6.4f, 6.4f), (TileKey{-1, 0}));
    EXPECT_EQ(SLAMMap3DObject::tileKeyOf(-6.4f, -6.4f, 6.4f, 6.4f), (TileKey{-1, -1}));
}

TEST(SLAMMap3DObject, unknown_cells_are_transparent_and_minus_128_draws_like_minus_127)
{
    // The expected greys fit value + 127: 127 gives 254 (0xFE) and -127 gives 0. For -128 the sum
    // would be -1, so it has to be held at black.
    EXPECT_EQ(SLAMMap3DObject::colourOf(0), 0x007F7F7Fu);
    EXPECT_EQ(SLAMMap3DObject::colourOf(-127), 0xFF000000u);
    EXPECT_EQ(SLAMMap3DObject::colourOf(-128), 0xFF000000u);
    EXPECT_EQ(SLAMMap3DObject::colourOf(127), 0xFFFEFEFEu);
    EXPECT_EQ(SLAMMap3DObject::colourOf(1) >> 24, 0xFFu);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
