/*
 * Tests the data model by itself, with no robot or holder around it. Methods that change points of
 * interest report through their return value and leave the change flag to the caller, whereas
 * those for image feature maps raise their flag themselves. Maps are shared with the caller, but
 * rectangle areas are handed out as copies.
 */
#include "controller/data_model/nrvn_robot_client_data_model.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;
using features::location_provider::ImageFeaturesMap;
using features::location_provider::MapKind;
using features::location_provider::RectangleAreaMap;

core::PoseEntry poi(const std::string& name, double x)
{
    return core::PoseEntry{name, {"tag"}, core::Pose{x, 0, 0, 0, 0, 0}, 1, {{"k", "v"}}};
}

// A difference in a single metadata value counts as a change, and so does an entry that is gone.
// The new set replaces the old one: after the last update just one point is left.
TEST(NrvnRobotClientDataModelTest, update_pois_reports_a_change_only_when_an_entry_differs)
{
    NrvnRobotClientDataModel model;
    const core::PoseEntryMap pois{{"a", poi("a", 1)}, {"b", poi("b", 2)}};
    EXPECT_TRUE(model.updatePois(pois));
    EXPECT_FALSE(model.updatePois(pois));
    // The update above returned true, yet the flag is still down; it rises when setPoisChanged is
    // called.
    EXPECT_FALSE(model.isPoisChanged());

    core::PoseEntryMap moved = pois;
    moved["b"].metadata["k"] = "w";
    EXPECT_TRUE(model.updatePois(moved));
    EXPECT_TRUE(model.updatePois({{"a", poi("a", 1)}}));
    EXPECT_EQ(model.getPois().size(), 1u);
    model.setPoisChanged(true);
    EXPECT_TRUE(model.isPoisChanged());
}

// The name is the key: adding needs a free one, editing and erasing need one that exists.
TEST(NrvnRobotClientDataModelTest, single_poi_operations_go_by_name_and_refuse_what_does_not_fit)
{
    NrvnRobotClientDataModel model;
    EXPECT_TRUE(model.addPoi(poi("a", 1)));
    EXPECT_FALSE(model.addPoi(poi("a", 5)));
    core::PoseEntry out = poi("x", 9);
    ASSERT_TRUE(model.getPoi("a", out));
    EXPECT_EQ(out.pose.x, 1);

    EXPECT_FALSE(model.getPoi("absent", out));
    // A failed lookup resets the output, so a caller cannot go on using the entry found before.
    EXPECT_EQ(out, core::PoseEntry());
    EXPECT_FALSE(model.editPoi(poi("absent", 1)));
    EXPECT_TRUE(model.editPoi(poi("a", 3)));
    ASSERT_TRUE(model.getPoi("a", out));
    EXPECT_EQ(out.pose.x, 3);

    EXPECT_FALSE(model.erasePoi("absent"));
    EXPECT_TRUE(model.erasePoi("a"));
    model.addPoi(poi("b", 1));
    model.clearPois();
    EXPECT_TRUE(model.getPois().empty());
    EXPECT_FALSE(model.isPoisChanged());
}

TEST(NrvnRobotClientDataModelTest, image_feature_maps_are_shared_with_the_caller_and_cleared_in_place)
{
    NrvnRobotClientDataModel model;
    EXPECT_TRUE(model.getImageFeaturesMap(MapKind::Kind50).isNull());
    // Clearing a kind that is not there must neither create a map nor raise the flag.
    model.clearImageFeaturesMap(MapKind::Kind50);
    EXPECT_FALSE(model.isImageFeaturesMapsChanged());

    ImageFeaturesMap map;
    map.resize(2);
    model.setImageFeaturesMap(MapKind::Kind50, map);
    EXPECT_TRUE(model.isImageFeaturesMapsChanged());
    EXPECT_EQ(model.getImageFeaturesMap(MapKind::Kind50).getImpl(), map.getImpl());

    // Drops the flag set by setImageFeaturesMap, so the next check sees the effect of the clear
    // alone.
    model.data().clearChangeFlags();
    model.clearImageFeaturesMap(MapKind::Kind50);
    EXPECT_TRUE(model.isImageFeaturesMapsChanged());
    // The caller's map shares its contents with the model's, so clearing in place empties both.
    EXPECT_EQ(map.getFeatureCount(), 0u);
    EXPECT_FALSE(model.getImageFeaturesMap(MapKind::Kind50).isNull());
}

// A model without an area map gives an empty list. With one, the areas of the wanted usage come
// back in their order: 1 and 3, with 2 left out.
TEST(NrvnRobotClientDataModelTest, rectangle_areas_of_a_usage_are_copied_in_map_order)
{
    NrvnRobotClientDataModel model;
    EXPECT_TRUE(model.getRectangleAreas(0).empty());

    model.data().rectangleAreaMap = RectangleAreaMap(0);
    std::vector<RectangleArea> areas(3);
    areas[0].id = 1;
    areas[0].usage = ArtifactUsage::ElevatorArea;
    areas[1].id = 2;
    areas[2].id = 3;
    areas[2].usage = ArtifactUsage::ElevatorArea;
    model.data().rectangleAreaMap.appendAreas(areas);

    const auto elevators = model.getRectangleAreas(static_cast<int>(ArtifactUsage::ElevatorArea));
    ASSERT_EQ(elevators.size(), 2u);
    EXPECT_EQ(elevators[0].id, 1u);
    EXPECT_EQ(elevators[1].id, 3u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck
