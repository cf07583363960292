/*
 * Checks how an overlay is cut into tiles no larger than the driver's texture limit. Each case
 * gives the overlay size and the limit and lists the expected grid and tiles, which are numbered
 * from left to right and then downwards.
 */
#include "scene/overlay_tile_layout.h"

#include <gtest/gtest.h>

#include <tuple>

namespace vemo::robot_platforms::kairon::gui {

// Declared beside the type and not in the unnamed namespace, so that comparing two vectors of
// tiles finds it by argument-dependent lookup.
bool operator==(const OverlayTile& a, const OverlayTile& b)
{
    return std::tie(a.index, a.x, a.y, a.width, a.height) == std::tie(b.index, b.x, b.y, b.width, b.height);
}

// GoogleTest calls this for failed comparisons; a tile then reads like #1 952x1000@2048,0.
void PrintTo(const OverlayTile& t, std::ostream* os)
{
    *os << "#" << t.index << " " << t.width << "x" << t.height << "@" << t.x << "," << t.y;
}

namespace {

TEST(OverlayTileLayout, cuts_the_overlay_row_by_row_with_remainders_last)
{
    // For a width of 600 and a limit of 256 the columns are 256, 256 and 88 wide. A limit of 0
    // means one tile of full size, and a width of 0 gives no tiles although two rows are still
    // counted.
    const struct {
        const char* label;
        unsigned width, height;
        irr::core::dimension2du max;
        unsigned across, down;
        std::vector<OverlayTile> tiles;
    } cases[] = {
        {"one tile", 1000, 700, {2048, 2048}, 1, 1, {{0, 0, 0, 1000, 700}}},
        {"two across", 3000, 1000, {2048, 2048}, 2, 1, {{0, 0, 0, 2048, 1000}, {1, 2048, 0, 952, 1000}}},
        {"six at 256",
         600,
         400,
         {256, 256},
         3,
         2,
         {{0, 0, 0, 256, 256},
          {1, 256, 0, 256, 256},
          {2, 512, 0, 88, 256},
          {3, 0, 256, 256, 144},
          {4, 256, 256, 256, 144},
          {5, 512, 256, 88, 144}}},
        {"exact multiple", 512, 256, {256, 256}, 2, 1, {{0, 0, 0, 256, 256}, {1, 256, 0, 256, 256}}},
        {"driver without a limit", 5000, 3000, {0, 0}, 1, 1, {{0, 0, 0, 5000, 3000}}},
        {"no width", 0, 300, {256, 256}, 0, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const OverlayTileLayout layout = layoutOverlayTiles(c.width, c.height, c.max);
        EXPECT_EQ(layout.across, c.across);
        EXPECT_EQ(layout.down, c.down);
        EXPECT_EQ(layout.tiles, c.tiles);
    }
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui
