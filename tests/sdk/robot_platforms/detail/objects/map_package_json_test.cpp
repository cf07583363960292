/*
 * Checks the JSON form of a map package, which carries either a map or a requested area. Encoding
 * writes the area only when there is no map and the area has some extent; decoding takes the map
 * first and falls back to the area. The decoding test starts from one document with both members
 * and removes them in turn, so its steps depend on their order.
 */
#include "robot_platforms/detail/objects/map_package.h"

#include "features/location_provider/bitmap_map.h"

#include <gtest/gtest.h>

namespace vemo::robot_platforms::detail::objects {
namespace {

namespace lp = features::location_provider;

TEST(MapPackageJson, the_area_is_written_only_without_a_map_and_when_not_degenerate)
{
    // The width is 0 in both areas, so the height alone decides: 0.0000001 counts as nothing and
    // 0.001 as an extent.
    const Json::Value tiny = core::toJson(MapPackage(core::RectangleF(0, 0, 0, 0.0000001f), lp::MapType::Bitmap, lp::MapKind::Sweep));
    EXPECT_FALSE(tiny.isMember("area"));
    EXPECT_EQ(tiny["kind"].asInt(), 10);
    EXPECT_FALSE(tiny["partially"].asBool());
    const Json::Value wide = core::toJson(MapPackage(core::RectangleF(0, 0, 0, 0.001f), lp::MapType::Bitmap, lp::MapKind::Sweep));
    EXPECT_TRUE(wide.isMember("area"));
    const Json::Value withMap = core::toJson(MapPackage(lp::BitmapMap(), lp::MapType::Bitmap, lp::MapKind::Maker, true));
    EXPECT_TRUE(withMap["map"].isObject());
    EXPECT_EQ(withMap["map"]["type"].asInt(), 0);
    EXPECT_TRUE(withMap["partially"].asBool());
    EXPECT_FALSE(withMap.isMember("area"));
}

TEST(MapPackageJson, decoding_prefers_the_map_then_the_area)
{
    // The encoder does not write both members together, so the area is added by hand to make them
    // compete.
    Json::Value json = core::toJson(MapPackage(lp::BitmapMap(), lp::MapType::Bitmap, lp::MapKind::Uwb, true));
    json["area"] = core::toJson(core::RectangleF(1, 2, 3, 4));
    const MapPackage withMap = core::fromJson<MapPackage>(json);
    EXPECT_TRUE(withMap.hasMap());
    EXPECT_TRUE(withMap.isPartially());
    EXPECT_EQ(withMap.getKind(), lp::MapKind::Uwb);
    // A width of 0 instead of 3 shows that the area was ignored beside the map.
    EXPECT_FLOAT_EQ(withMap.getArea().width, 0);
    json.removeMember("map");
    const MapPackage withArea = core::fromJson<MapPackage>(json);
    EXPECT_FALSE(withArea.hasMap());
    // The document still says partially is true; without a map the flag is not taken over.
    EXPECT_FALSE(withArea.isPartially());
    EXPECT_FLOAT_EQ(withArea.getArea().width, 3);
    json.removeMember("area");
    const MapPackage bare = core::fromJson<MapPackage>(json);
    EXPECT_EQ(bare.getType(), lp::MapType::Bitmap);
    EXPECT_FALSE(bare.hasMap());
}

} // namespace
} // namespace vemo::robot_platforms::detail::objects
