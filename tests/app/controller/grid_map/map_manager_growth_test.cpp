/*
 * Merges small pieces into fresh stores and checks how the buffer's area, stride, rows and cells
 * come out. Growth adds margins of 16 cells and pads the stride to a multiple of 16, while the row
 * count stays unpadded. A piece at another resolution makes the store resample what it already
 * holds. The buffer may start left of or above a piece, so cells are checked by world position or
 * after finding the piece's first column and row.
 */
#include "host_api/controller/grid_map/map_manager.h"

#include "grid_piece.h"

#include <gtest/gtest.h>

#include <vector>

namespace vemo::robot_platforms::kairon::data {
namespace {

using core::RectangleF;
using pilotdeck::test::gridPiece;

// Position is the top left corner in metres and resolution is metres per cell, so a piece covers
// columns × resolution by rows × resolution metres.
struct Piece {
    float x;
    float y;
    float resolution;
    int columns;
    int rows;
};

// Passes no cell list, so gridPiece fills the whole piece with the one value.
void merge(MapManager& store, const Piece& piece, int8_t value = 1)
{
    store.mergeMap(gridPiece(piece.x, piece.y, piece.resolution, piece.columns, piece.rows, {}, value));
}

struct GrowCase {
    const char* name;
    std::vector<Piece> before;
    Piece piece;
    RectangleF buffer;
    // Cells per buffer row with the padding included, which is what getDimension().x() reports.
    int stride;
    int rows;
};

// Resolution 1 unless a case says otherwise; the first piece (10, 10, 2 × 3
// cells) gives the buffer (0, 0, 32, 29).
const Piece first{10, 10, 1, 2, 3};

// The first piece at (10, 10) shows the sums: the area starts at the origin without a margin, its
// columns end at 12 + 16 = 28 and pad to 32, and its rows end at 13 + 16 = 29.
TEST(MapManagerGrowth, buffers_grow_by_margins_to_padded_strides)
{
    const GrowCase cases[] = {
        {"first piece at (10, 10) also covers the origin", {}, first, {0, 0, 32, 29}, 32, 29},
        {"first piece left of and above the origin reaches to it", {}, {-10, -20, 1, 2, 2}, {-26, -36, 32, 36}, 32,
         36},
        {"first piece at the origin gets margins on every side", {}, {0, 0, 1, 1, 1}, {-16, -16, 48, 33}, 48, 33},
        {"piece inside the buffer keeps it", {first}, {20, 20, 1, 2, 2}, {0, 0, 32, 29}, 32, 29},
        {"piece ending on the far edge grows that side", {first}, {30, 5, 1, 2, 2}, {0, 0, 48, 29}, 48, 29},
        {"piece starting on an edge gets that margin too when it grows", {first}, {0, 27, 1, 1, 2},
         {-16, 0, 48, 45}, 48, 45},
        {"16 columns at a coarser resolution stay 16", {first}, {16, 16, 2, 1, 1}, {0, 0, 32, 30}, 16, 15},
        {"17 columns pad to 32", {first}, {20, 20, 1.9f, 1, 1}, {0, 0, 60.8f, 30.4f}, 32, 16},
        {"4 columns pad to 16", {first}, {16, 16, 8, 1, 1}, {0, 0, 128, 32}, 16, 4},
        // 2.1 m of margins and piece; float rounding at 2000 m adds a row.
        {"a far first piece gets a grid of its own", {}, {-2000, -2000, 0.05f, 10, 10},
         {-2000.8f, -2000.8f, 2.4f, 2.15f}, 48, 43},
    };
    for (const GrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        MapManager store;
        // Earlier pieces hold 5 and the last one 9, so the final read tells the new cells from
        // kept ones.
        for (const Piece& piece : c.before) merge(store, piece, 5);
        merge(store, c.piece, 9);
        const RectangleF buffer = store.getBufferArea();
        // Coordinates near 2000 m are about 0.0001 m apart in single precision, hence a tolerance
        // instead of equality.
        EXPECT_NEAR(c.buffer.x, buffer.x, 1e-3);
        EXPECT_NEAR(c.buffer.y, buffer.y, 1e-3);
        EXPECT_NEAR(c.buffer.width, buffer.width, 1e-3);
        EXPECT_NEAR(c.buffer.height, buffer.height, 1e-3);
        EXPECT_EQ(c.stride, store.getDimension().x());
        EXPECT_EQ(c.rows, store.getDimension().y());
        // Reads the middle of the piece's first cell, where rounding at a cell edge cannot pick
        // the neighbour.
        const float half = c.piece.resolution / 2;
        EXPECT_EQ(9, store.getCellAt(c.piece.x + half, c.piece.y + half));
    }
}

TEST(MapManagerGrowth, a_first_piece_sets_its_cells_and_zero_in_every_other_cell_of_the_new_buffer)
{
    const Piece cases[] = {
        {0, 0, 1, 5, 3},          // odd size at the origin
        {2.5f, -3.25f, 0.5f, 7, 1}, // off the origin by part of a cell, one row
        {-1.3f, 4.1f, 0.05f, 16, 9}, // whole 16-cell rows of the piece inside padded ones
        {-2000, -2000, 0.05f, 11, 10}, // far out: a grid of its own
    };
    for (const Piece& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ": " << c.columns << " x " << c.rows);
        MapManager store;
        // Cells of a buffer just released, which the next one may reuse.
        merge(store, c, 9);
        store.clear();
        std::vector<int8_t> cells;
        // Values run from 1 to 100 and start over, so they fit int8_t and none is 0, the value
        // expected outside the piece.
        for (int i = 0; i < c.columns * c.rows; ++i) cells.push_back(static_cast<int8_t>(1 + i % 100));
        store.mergeMap(gridPiece(c.x, c.y, c.resolution, c.columns, c.rows, cells));

        // The piece's offset in the buffer depends on margins and origin, so the store is asked
        // for it, again at a cell's middle.
        const int column0 = store.toColumn(c.x + c.resolution / 2);
        const int row0 = store.toRow(c.y + c.resolution / 2);
        const Eigen::Vector2i size = store.getDimension();
        for (int row = 0; row < size.y(); ++row) {
            for (int column = 0; column < size.x(); ++column) {
                const int x = column - column0;
                const int y = row - row0;
                const bool inside = 0 <= x && x < c.columns && 0 <= y && y < c.rows;
                ASSERT_EQ(inside ? cells[y * c.columns + x] : 0, store.getCell(column, row)) << column << ", " << row;
            }
        }
    }
}

TEST(MapManagerGrowth, a_resolution_change_averages_the_old_cells_into_the_new_grid)
{
    MapManager store;
    // Buffer (-16, -16, 48, 36) at 1 m.
    store.mergeMap(gridPiece(0, 0, 1, 4, 4,
                             {10, 20, -30, -50,
                              11, 20, -31, -50,
                              1, 2, 3, 4,
                              5, 6, 7, 8}));
    store.mergeMap(gridPiece(10, 10, 2, 1, 1, {99}));

    EXPECT_EQ(core::Vector2f(2, 2), store.getResolution());
    // The old 48 × 36 m buffer becomes 24 × 18 cells of 2 m, and 24 columns pad to 32.
    EXPECT_EQ(Eigen::Vector2i(32, 18), store.getDimension());
    // Four old cells make one new cell: (10 + 20 + 11 + 20) / 4 = 15.25, stored as 15.
    EXPECT_EQ(15, store.getCellAt(1, 1));
    // Sums truncate toward zero: -161 / 4 is -40.
    EXPECT_EQ(-40, store.getCellAt(3, 1));
    // (1 + 2 + 5 + 6) / 4 = 3.5 is stored as 3, not rounded up to 4.
    EXPECT_EQ(3, store.getCellAt(1, 3));
    EXPECT_EQ(5, store.getCellAt(3, 3));
    EXPECT_EQ(0, store.getCellAt(5, 1));
    EXPECT_EQ(99, store.getCellAt(11, 11));
    const RectangleF whole = store.getWholeArea();
    EXPECT_EQ(0, whole.x);
    EXPECT_EQ(0, whole.y);
    // The whole area joins the old piece, 0 to 4 m, with the new one, 10 to 12 m, and leaves
    // margins out.
    EXPECT_FLOAT_EQ(12, whole.width);
    EXPECT_FLOAT_EQ(12, whole.height);
}

TEST(MapManagerGrowth, cells_keep_their_place_when_a_grid_past_2_to_the_24_cells_grows)
{
    MapManager store;
    store.mergeMap(gridPiece(0, 0, 0.05f, 1, 1, {5}));
    store.mergeMap(gridPiece(220, 0, 0.05f, 1, 1, {7}));
    // Moves the top 200 m up: the old cells start about 1.8e7 cells into the new buffer.
    store.mergeMap(gridPiece(0, -200, 0.05f, 1, 1, {9}));

    // Past 2^24 a float cannot hold each integer, so a cell index worked out in single precision
    // could miss its cell. The product is taken in 64 bits.
    ASSERT_GT(int64_t{store.getDimension().x()} * store.getDimension().y(), int64_t{1} << 24);
    EXPECT_EQ(5, store.getCellAt(0.025f, 0.025f));
    EXPECT_EQ(7, store.getCellAt(220.025f, 0.025f));
    EXPECT_EQ(9, store.getCellAt(0.025f, -199.975f));
}

} // namespace
} // namespace vemo::robot_platforms::kairon::data
