/*
 * Checks the JSON form of each map kind through the common Map handle. The "type" number selects
 * the concrete kind on decoding, and a typed map built from the handle gives access to its
 * contents. Kinds differ in how they treat bad input: a bitmap or image features map with an
 * unusable body throws, a points map without a proper list comes back empty, and a rectangle area
 * map drops just the entries that fail.
 */
#include "features/location_provider/map_json.h"

#include "system/codec/byte_blob.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vemo::features::location_provider {
namespace {

using artifact_provider::ArtifactUsage;
using artifact_provider::RectangleArea;

Json::Value bitmapJson()
{
    Json::Value json;
    json["type"] = 0;
    json["real_x"] = -10;
    json["real_y"] = -5;
    json["dimension_x"] = 4;
    json["dimension_y"] = 2;
    json["resolution"] = 0.05;
    // Eight bytes, one for each cell of the 4 × 2 grid.
    json["map_data"] = core::encodeByteBlob({1, 2, 3, 4, 5, 6, 7, 8});
    json["timestamp"] = 7;
    return json;
}

TEST(MapJson, a_bitmap_object_decodes_and_encodes_the_same_members)
{
    const Map map = core::fromJson<Map>(bitmapJson());
    ASSERT_EQ(map.getMapType(), MapType::Bitmap);
    // The area is derived from the grid: 4 cells of 0.05 are 0.2 wide, and 2 cells are 0.1 high.
    EXPECT_FLOAT_EQ(map.getMapArea().width, 0.2f);
    EXPECT_FLOAT_EQ(map.getMapArea().height, 0.1f);
    EXPECT_EQ(map.getMapTimestamp(), 7u);
    EXPECT_EQ(map.getMapData().size(), 8u);
    const Json::Value again = core::toJson(map);
    EXPECT_EQ(again.getMemberNames(), bitmapJson().getMemberNames());
    EXPECT_EQ(again["map_data"], bitmapJson()["map_data"]);
    EXPECT_EQ(again["dimension_x"].asInt(), 4);
    EXPECT_FLOAT_EQ(again["resolution"].asFloat(), 0.05f);
}

TEST(MapJson, unknown_or_missing_types_give_an_empty_handle_and_empty_encodes_null)
{
    Json::Value five;
    five["type"] = 5;
    EXPECT_TRUE(core::fromJson<Map>(five).isNull());
    // A missing type has to be told apart from 0: JsonCpp converts a missing member to 0, which
    // would select a bitmap.
    EXPECT_TRUE(core::fromJson<Map>(Json::Value(Json::objectValue)).isNull());
    EXPECT_TRUE(core::toJson(Map()).isNull());
    // A default-constructed points map is an empty handle, unlike one built with a timestamp as
    // below.
    EXPECT_TRUE(core::toJson(PointsMap()).isNull());
}

TEST(MapJson, a_bitmap_without_its_blob_is_refused)
{
    Json::Value json = bitmapJson();
    json.removeMember("map_data");
    EXPECT_THROW(core::fromJson<Map>(json), std::invalid_argument);
    // A blob of the wrong JSON kind is refused in the same way as a missing one.
    json["map_data"] = 3;
    EXPECT_THROW(core::fromJson<Map>(json), std::invalid_argument);
}

TEST(MapJson, a_points_map_keeps_its_points_and_the_low_32_bits_of_its_timestamp)
{
    // 2^32 + 5, so the low 32 bits that are written to JSON are 5.
    PointsMap map(0x100000005ull);
    map.resize(1);
    // The point has to exist before it is assigned, hence the resize to one element first.
    map.pointAt(0) = PointPDF{3, core::Location{1, 2, 0}, 0.5f, {"a"}};
    const Json::Value json = core::toJson(Map(map));
    EXPECT_EQ(json["type"].asInt(), 1);
    EXPECT_EQ(json["timestamp"].asUInt(), 5u);
    const PointsMap read(core::fromJson<Map>(json));
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.getMapTimestamp(), 5u);
    ASSERT_EQ(read.getPointCount(), 1u);
    EXPECT_EQ(read.pointAt(0).tags, std::vector<std::string>{"a"});
    EXPECT_EQ(read.pointAt(0).location.y, 2);
    Json::Value notArray = json;
    notArray["points"] = Json::Value(Json::objectValue);
    // With one member the object is not empty, so its size alone would suggest one point; because
    // it isn't an array, no points are read.
    notArray["points"]["x"] = 1;
    EXPECT_EQ(PointsMap(core::fromJson<Map>(notArray)).getPointCount(), 0u);
}

TEST(MapJson, an_image_features_map_travels_as_its_body_and_a_damaged_body_throws)
{
    ImageFeaturesMap map;
    map.setMapTimestamp(12);
    map.resize(1);
    map.featureAt(0).features = {4, 5};
    const Json::Value json = core::toJson(Map(map));
    // This timestamp is written as decimal text, whereas the points map above writes a number.
    EXPECT_EQ(json["timestamp"].asString(), "12");
    // The whole map travels in its binary form, encoded as a single string.
    EXPECT_TRUE(json["points"].isString());
    const ImageFeaturesMap read(core::fromJson<Map>(json));
    ASSERT_EQ(read.getFeatureCount(), 1u);
    EXPECT_EQ(read.featureAt(0).features, (std::vector<uint8_t>{4, 5}));
    Json::Value damaged = json;
    // Four bytes cover just the feature type, and 4 isn't an accepted one. The failed read of the
    // body surfaces as an exception, not as an empty map.
    damaged["points"] = core::encodeByteBlob({4, 0, 0, 0});
    EXPECT_THROW(core::fromJson<Map>(damaged), std::invalid_argument);
}

TEST(MapJson, a_rectangle_area_map_skips_areas_that_do_not_decode)
{
    RectangleAreaMap map(21);
    map.id() = "floor";
    map.appendAreas({RectangleArea(1, core::OrientedRect(0, 0, 1, 0, 1), ArtifactUsage::ForbiddenArea),
                     RectangleArea(2, core::OrientedRect(0, 0, 2, 0, 1), ArtifactUsage::ElevatorArea),
                     RectangleArea(3, core::OrientedRect(0, 0, 3, 0, 1), ArtifactUsage::CoverageArea)});
    Json::Value json = core::toJson(Map(map));
    EXPECT_EQ(json["timestamp"].asString(), "21");
    EXPECT_EQ(json["id"].asString(), "floor");
    // Spoils the middle one of three areas. It is skipped without an error and the rest close up,
    // so id 3 moves from index 2 to index 1.
    json["areas"][1]["usage"] = "NoSuchUsage";
    const RectangleAreaMap read(core::fromJson<Map>(json));
    ASSERT_EQ(read.getAreaCount(), 2u);
    EXPECT_EQ(read.areaAt(0).id, 1u);
    EXPECT_EQ(read.areaAt(1).id, 3u);
    EXPECT_EQ(read.getId(), "floor");
    EXPECT_EQ(read.getMapTimestamp(), 21u);
}

} // namespace
} // namespace vemo::features::location_provider
