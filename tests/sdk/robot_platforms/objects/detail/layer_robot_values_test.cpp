/*
 * Checks the conversion of file layers into the values the robot code works with. Each test fills
 * a layer, converts it and compares the fields, giving neighbouring entries different contents
 * where a mix-up of order could otherwise pass. Grids and lines lose their z and narrow to float
 * on the way. Lines also need a numeric id, which comes from the number at the start of the name
 * or, failing that, from the ids still free.
 */
#include "robot_platforms/objects/detail/layer_robot_values.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace vemo::robot_platforms::objects::detail {
namespace {

TEST(LayerRobotValues, grid_becomes_a_bitmap_with_its_area_in_metres)
{
    GridMapLayer layer;
    // The z of 7 has no place in the two-dimensional bitmap position.
    layer.setOrigin(-2.5, -1.25, 7);
    layer.setDimension(100, 50);
    layer.setResolution(0.05f, 0.1f);
    layer.mapData().assign(5000, 3);
    // The last cell differs from the rest, so a copy that is cut short or filled with one value is
    // caught.
    layer.mapData()[4999] = 9;

    const auto map = toBitmapMap(layer);
    EXPECT_EQ(map.getMapPosition(), core::Vector2f(-2.5f, -1.25f));
    EXPECT_EQ(map.getMapDimension(), Eigen::Vector2i(100, 50));
    EXPECT_EQ(map.getMapResolution(), core::Vector2f(0.05f, 0.1f));
    const core::RectangleF& area = map.getMapArea();
    EXPECT_EQ(area.x, -2.5f);
    EXPECT_EQ(area.y, -1.25f);
    // The area is the cell count times the cell size, worked out in float, so the exact comparison
    // holds only if the conversion uses float as well. For the width that is 100 cells of 0.05,
    // about 5 metres.
    EXPECT_EQ(area.width, 100 * 0.05f);
    EXPECT_EQ(area.height, 50 * 0.1f);
    EXPECT_EQ(map.getMapData(), layer.mapData());
    EXPECT_EQ(map.getMapTimestamp(), 0u);
}

TEST(LayerRobotValues, segment_ids_read_the_leading_number_within_32_bits)
{
    // Leading blanks and a sign are accepted and reading stops at the first character that is not
    // a digit; no digits means no id. Positive numbers may go up to 4294967295 and are taken as
    // 32-bit patterns, so 4294967295 gives -1 and 2147483648 gives the smallest id. Negative ones
    // must fit a signed 32-bit value, and a number too long even for 64 bits gives none.
    const struct {
        const char* name;
        boost::optional<int32_t> id;
    } cases[] = {
        {"12", 12},           {"12abc", 12},       {"  -3", -3},           {"+7x", 7},
        {"wall", boost::none}, {"", boost::none},  {"-", boost::none},     {"x12", boost::none},
        {"2147483647", std::numeric_limits<int32_t>::max()},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        // The names the getter gives negative ids.
        {"2147483648", std::numeric_limits<int32_t>::min()}, {"4294967295", -1},
        {"4294967296", boost::none},               {"-2147483649", boost::none},
        {"-4294967295", boost::none},              {"99999999999999999999", boost::none},
    };
    for (const auto& c : cases) EXPECT_EQ(segmentIdOf(c.name), c.id) << '"' << c.name << '"';
}

TEST(LayerRobotValues, lines_go_in_name_order_and_names_without_number_take_free_ids)
{
    LineMapLayer layer;
    // The names go in unsorted and share the same coordinates, so the order of the result can be
    // seen from the ids alone. The z of 9 at both ends is there to be dropped.
    for (const std::string name : {"wall", "1", "door", "0", "-3", "12abc"})
        layer.lines()[name] = LineEntry{name, {1.5, 2.5, 9}, {3.25, -4, 9}, {{"k", "v"}}};

    std::vector<int32_t> ids;
    for (const core::Line& line : toLines(layer)) {
        ids.push_back(line.id);
        EXPECT_EQ(line.startX, 1.5f);
        EXPECT_EQ(line.startY, 2.5f);
        EXPECT_EQ(line.endX, 3.25f);
        EXPECT_EQ(line.endY, -4.0f);
    }
    // "-3" "0" "1" "12abc" "door" "wall": the two words skip the used 0 and 1.
    EXPECT_EQ(ids, (std::vector<int32_t>{-3, 0, 1, 12, 2, 3}));
}

TEST(LayerRobotValues, docks_points_features_and_areas_are_copied_whole_in_order)
{
    PoseMapLayer poses;
    // Inserted out of order on purpose; the docks must come out by name.
    for (const std::string name : {"b", "a", "c"}) {
        core::PoseEntry entry;
        entry.name = name;
        // The character code serves as a coordinate, 97 for "a", which ties each pose to its name
        // and reveals entries that were swapped.
        entry.pose.x = name[0];
        entry.tags = {name};
        entry.metadata = {{"m", name}};
        poses.poses()[name] = entry;
    }
    std::string order;
    for (const auto& dock : toHomeDocks(poses)) {
        order += dock.name;
        EXPECT_EQ(dock.pose.x, dock.name[0]);
        EXPECT_EQ(dock.tags, std::vector<std::string>{dock.name});
        EXPECT_EQ(dock.metadata.at("m"), dock.name);
    }
    EXPECT_EQ(order, "abc");

    PointsMapLayer points;
    // The first point stays at its defaults and only the second is filled, so reading index 1 also
    // shows that positions are kept.
    points.points().resize(2);
    points.points()[1].id = 5;
    points.points()[1].location = {1, 2, 3};
    points.points()[1].tags = {"t"};
    const auto pointsMap = toPointsMap(points);
    ASSERT_EQ(pointsMap.getPointCount(), 2u);
    EXPECT_EQ(pointsMap.pointAt(1).id, 5u);
    EXPECT_EQ(pointsMap.pointAt(1).location.z, 3);
    EXPECT_EQ(pointsMap.pointAt(1).tags, std::vector<std::string>{"t"});

    ImageFeaturesMapLayer features;
    features.setFeatureType(2);
    features.featureObservations().resize(1);
    features.featureObservations()[0].database_id = 8;
    // The roll and the descriptor bytes are set because a conversion that copied only the id and
    // the flat position would lose them.
    features.featureObservations()[0].camera_pose.roll = 0.25;
    features.featureObservations()[0].features = {1, 2};
    const auto featuresMap = toImageFeaturesMap(features);
    EXPECT_EQ(featuresMap.getFeatureType(), 2u);
    ASSERT_EQ(featuresMap.getFeatureCount(), 1u);
    EXPECT_EQ(featuresMap.featureAt(0).database_id, 8u);
    EXPECT_EQ(featuresMap.featureAt(0).camera_pose.roll, 0.25);
    EXPECT_EQ(featuresMap.featureAt(0).features, (std::vector<uint8_t>{1, 2}));

    RectangleAreaMapLayer areas;
    areas.setId("areas-7");
    areas.areas().emplace_back(4, core::OrientedRect(0, 0, 2, 0, 0.5f),
                               features::artifact_provider::ArtifactUsage::ForbiddenArea);
    // Metadata is added to the area after it is built, and the converted area must still carry it
    // along with the layer's id.
    areas.areas().back().metadata["m"] = "n";
    const auto areasMap = toRectangleAreaMap(areas);
    EXPECT_EQ(areasMap.getId(), "areas-7");
    ASSERT_EQ(areasMap.getAreaCount(), 1u);
    EXPECT_EQ(areasMap.areaAt(0).metadata.at("m"), "n");
}

} // namespace
} // namespace vemo::robot_platforms::objects::detail
