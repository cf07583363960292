/*
 * Checks how a known area is cut into tiles and how a substitute bitmap is painted for a tile.
 * Tiles are compared as short texts, in order, so a wrong sequence fails as well as a wrong size.
 * Bitmaps are compared cell by cell, with a full block serving as the reference for a smaller tile
 * at the same corner. Input that is not finite, too large or too fine must give an empty list or a
 * null map.
 */
#include "controller/failed_map_tile.h"
#include "controller/map_sync_tiles.h"

#include "features/location_provider/bitmap_map.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using core::RectangleF;
namespace lp = features::location_provider;

// The int casts drop fractions towards zero, so these texts compare whole metres only: a corner at
// 0.1, 0.3 reads as "0,0".
std::vector<std::string> described(const std::vector<RectangleF>& tiles)
{
    std::vector<std::string> texts;
    for (const RectangleF& t : tiles)
        texts.push_back(std::to_string(int(t.x)) + "," + std::to_string(int(t.y)) + " " + std::to_string(int(t.width)) +
                        "x" + std::to_string(int(t.height)));
    return texts;
}

TEST(MapSyncTiles, known_area_is_cut_into_blocks_from_its_lower_corner)
{
    struct Case {
        const char* label;
        RectangleF area;
        float block;
        std::vector<std::string> tiles;
    };
    // In the first row columns start at -10, 90 and 190; the area ends at -10 + 250 = 240, which
    // leaves 50 for the last. Rows start at 5 and 105 and end at 125, leaving 20. Tiles run along
    // x first, then y. In the third row the block of 5 is raised to 16, so a width of 20 splits
    // into 16 and 4.
    const Case cases[] = {
        {"250 x 120 in 100 m blocks", RectangleF(-10, 5, 250, 120), 100,
         {"-10,5 100x100", "90,5 100x100", "190,5 50x100", "-10,105 100x20", "90,105 100x20", "190,105 50x20"}},
        {"exact multiple: no empty edge tile", RectangleF(0.1f, 0.3f, 200, 100), 100,
         {"0,0 100x100", "100,0 100x100"}},
        {"blocks are at least 16 m", RectangleF(0, 0, 20, 10), 5, {"0,0 16x10", "16,0 4x10"}},
        {"no area", RectangleF(0, 0, 0, 50), 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(described(mapSyncTiles(c.area, c.block)), c.tiles);
    }
}

TEST(MapSyncTiles, areas_a_robot_should_not_report_give_no_tiles)
{
    // Neither infinity nor NaN can be divided into a finite number of blocks, so the result must
    // be empty rather than an endless or undefined count.
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(mapSyncTiles(RectangleF(0, 0, inf, 10), 100).empty());
    EXPECT_TRUE(mapSyncTiles(RectangleF(std::nanf(""), 0, 10, 10), 100).empty());
    // 1000 km square: millions of tiles of 30 s each.
    EXPECT_TRUE(mapSyncTiles(RectangleF(0, 0, 1e6f, 1e6f), 100).empty());
}

TEST(FailedMapTile, placeholder_covers_only_the_tile_and_is_the_picture_cut_from_the_whole_block)
{
    // The arguments are the tile, the block size and the resolution: 16 m at 0.1 m per cell makes
    // 160 cells a side.
    const lp::BitmapMap whole(makeFailedMapTile(RectangleF(10, 20, 16, 16), 16, 0.1f));
    ASSERT_FALSE(whole.isNull());
    EXPECT_EQ(whole.getMapDimension(), Eigen::Vector2i(160, 160));
    EXPECT_EQ(whole.getMapPosition(), core::Vector2f(10, 20));
    std::set<uint8_t> values(whole.getMapData().begin(), whole.getMapData().end());
    EXPECT_GT(values.size(), 1u);  // a picture, not one value

    // An edge tile of 5 x 2 m gives 50 x 20 cells. Sharing the corner of the whole block, it must
    // equal that block's first 50 columns and 20 rows, not a picture scaled down to fit.
    const lp::BitmapMap edge(makeFailedMapTile(RectangleF(10, 20, 5, 2), 16, 0.1f));
    ASSERT_FALSE(edge.isNull());
    ASSERT_EQ(edge.getMapDimension(), Eigen::Vector2i(50, 20));
    ASSERT_EQ(edge.getMapData().size(), 50u * 20u);
    for (uint32_t y = 0; y < 20; ++y)
        for (uint32_t x = 0; x < 50; ++x)
            ASSERT_EQ(edge.getCell(x, y), whole.getCell(x, y)) << x << "," << y;
}

// Both ends are bounded. A resolution of 1e-6 would need 16 million cells a side, while a tile
// 0.01 m wide at 0.1 m per cell covers only a tenth of a cell.
TEST(FailedMapTile, nothing_is_painted_for_resolutions_or_sizes_out_of_bounds)
{
    EXPECT_TRUE(makeFailedMapTile(RectangleF(0, 0, 16, 16), 16, 0).isNull());
    EXPECT_TRUE(makeFailedMapTile(RectangleF(0, 0, 16, 16), 16, 1e-6f).isNull());
    EXPECT_TRUE(makeFailedMapTile(RectangleF(0, 0, 16, 16), 16, std::nanf("")).isNull());
    EXPECT_TRUE(makeFailedMapTile(RectangleF(0, 0, 100, 100), 100, 0.01f).isNull());  // 10000 cells a side
    EXPECT_TRUE(makeFailedMapTile(RectangleF(0, 0, 0.01f, 16), 16, 0.1f).isNull());
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
