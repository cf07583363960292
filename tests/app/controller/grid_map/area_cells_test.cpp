/*
 * Checks how positions and areas in metres become cell offsets and counts relative to a grid
 * buffer's corner. Both are rounded to the nearest cell, because float division often lands just
 * below a whole number and cutting it off would miss by one cell.
 */
#include "controller/grid_map/area_cells.h"

#include <gtest/gtest.h>

#include <limits>

namespace vemo::kairon::pilot_deck {
namespace {

// A buffer corner sixteen cells before a first piece, in float, as the grid store places it.
float cornerBefore(float position)
{
    return position - 16 * 0.05f;
}

TEST(AreaCells, an_offset_counts_the_cells_the_grid_store_merged_it_at)
{
    struct Case {
        const char* name;
        float position;
        float origin;
        int64_t index;
    };
    // Rounding down would fail several of these: 0.795 is 15.9 cells and gives 16, 1.025 is 20.5
    // and gives 21, and -0.01 is -0.2 and gives 0. Converting NaN to an integer is undefined in
    // C++, so it has a fixed result far below real offsets.
    const Case cases[] = {
        {"whole, the quotient 15.99999 in float", -2, cornerBefore(-2), 16},
        {"1e-7 off", 1.0000001f, cornerBefore(1.0000001f), 16},
        {"negative", -3.35f, cornerBefore(-3.35f), 16},
        {"far from 0", 251.3f, cornerBefore(251.3f), 16},
        {"half a cell off the buffer's cells", 1.025f, 0, 21},
        {"a tenth of a cell short of whole", 0.795f, 0, 16},
        {"just before the buffer", -0.01f, 0, 0},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0, static_cast<int64_t>(-4.0e18f)},
    };
    for (const Case& c : cases) EXPECT_EQ(cellIndexOf(c.position, c.origin, 0.05f), c.index) << c.name;
}

TEST(AreaCells, an_area_counts_its_rounded_size_and_a_cell_size_of_0_counts_none)
{
    const AreaCells area = areaCellsOf(core::RectangleF(1, -2, 19 * 0.05f, 14 * 0.05f),
                                       core::Vector2f(0, cornerBefore(-2)), core::Vector2f(0.05f, 0.05f));
    EXPECT_EQ(area.firstColumn, 20);
    EXPECT_EQ(area.firstRow, 16);
    EXPECT_EQ(area.columns, 19);
    EXPECT_EQ(area.rows, 14);
    // 0.024 is 0.48 of a cell and counts none; 0.026 is 0.52 and counts one.
    EXPECT_EQ(cellCountOf(0.024f, 0.05f), 0);
    EXPECT_EQ(cellCountOf(0.026f, 0.05f), 1);

    // One zero cell size empties both counts, although the rows alone could be computed.
    const AreaCells none = areaCellsOf(core::RectangleF(1, 1, 1, 1), core::Vector2f(0, 0), core::Vector2f(0, 0.05f));
    EXPECT_EQ(none.columns, 0);
    EXPECT_EQ(none.rows, 0);
}

} // namespace
} // namespace vemo::kairon::pilot_deck
