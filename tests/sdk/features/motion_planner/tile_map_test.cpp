/*
 * Covers how tile maps and costmap frames decode from JSON. Tiles arrive as a list of coordinates
 * with an encoded byte blob and end up in a map keyed by the coordinates, each brought to a fixed
 * size. The tests feed odd sizes, duplicates and malformed lists through that path.
 */
#include "features/motion_planner/tile_map.h"

#include "system/codec/byte_blob.h"
#include "features/motion_planner/costmap_frame.h"

#include <gtest/gtest.h>

namespace vemo::features::motion_planner {
namespace {

// Builds one entry of the tiles array, with its bytes in the blob encoding that the decoder
// expects.
Json::Value tile(int x, int y, const std::vector<uint8_t>& bytes)
{
    Json::Value t;
    t["x"] = x;
    t["y"] = y;
    t["tile"] = core::encodeByteBlob(bytes);
    return t;
}

TEST(TileMap, tiles_are_padded_or_cut_to_1024_bytes_and_later_ones_win)
{
    Json::Value json;
    json["resolution"] = 0.1;
    json["tiles"].append(tile(0, 0, std::vector<uint8_t>(10, 7)));
    json["tiles"].append(tile(1, 0, std::vector<uint8_t>(2000, 3)));
    // Two entries share the key (2, 2), so four inputs give three tiles and the byte 9 replaces
    // the 1.
    json["tiles"].append(tile(2, 2, {1}));
    json["tiles"].append(tile(2, 2, {9}));
    const TileMap map = core::fromJson<TileMap>(json);
    EXPECT_FLOAT_EQ(map.resolution, 0.1f);
    ASSERT_EQ(map.tiles.size(), 3u);
    const std::vector<uint8_t>& padded = map.tiles.at({0, 0});
    ASSERT_EQ(padded.size(), 1024u);
    EXPECT_EQ(padded[9], 7);
    // Index 9 is the last byte supplied and index 10 the first one filled in with zero.
    EXPECT_EQ(padded[10], 0);
    EXPECT_EQ(map.tiles.at({1, 0}).size(), 1024u);
    EXPECT_EQ(map.tiles.at({2, 2})[0], 9);
    const TileMap again = core::fromJson<TileMap>(core::toJson(map));
    EXPECT_EQ(again.tiles, map.tiles);
}

TEST(TileMap, a_tile_without_its_blob_is_refused_and_non_array_tiles_give_none)
{
    Json::Value json;
    json["tiles"].append(Json::Value(Json::objectValue));
    EXPECT_THROW(core::fromJson<TileMap>(json), std::invalid_argument);
    json["tiles"] = 5;
    EXPECT_TRUE(core::fromJson<TileMap>(json).tiles.empty());
}

TEST(CostmapFrame, a_new_frame_has_resolution_005_and_a_decoded_one_its_own)
{
    EXPECT_FLOAT_EQ(CostmapFrame().costmap.resolution, 0.05f);
    Json::Value json;
    json["costmap"] = Json::Value(Json::objectValue);
    json["pose"]["x"] = 2.0;
    const CostmapFrame frame = core::fromJson<CostmapFrame>(json);
    // Decoding does not keep the constructor's 0.05: a costmap without a resolution reads as 0.
    EXPECT_FLOAT_EQ(frame.costmap.resolution, 0);
    EXPECT_EQ(frame.pose.x, 2.0);
}

} // namespace
} // namespace vemo::features::motion_planner
