/*
 * Loads composite maps into the data model and checks both refusal and success. The helpers build
 * single layers, mapOf joins them, and loadCompositeMapLayers picks out the layers it knows by
 * type and name. A refused map gives a reason and leaves the model as it was. An accepted one
 * resets the model first, so anything the map does not contain ends up empty. One test also sends
 * the map through a file, to cover the writer and reader on the way.
 */
#include "controller/data_model/nrvn_robot_client_data_model.h"

#include "robot_platforms/objects/composite_map_reader.h"
#include "robot_platforms/objects/composite_map_writer.h"
#include "sdk/robot_platforms/objects/map_file_fixture.h"
#include "support/temp_folder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

namespace objects = robot_platforms::objects;
using features::location_provider::MapKind;
using objects::testing::newLayer;

// The number of cells is given apart from width and height so that a test can build a grid whose
// data does not fit its dimensions.
boost::shared_ptr<objects::GridMapLayer> exploreGrid(int32_t width, int32_t height, size_t cells)
{
    auto grid = newLayer<objects::GridMapLayer>(objects::GRID_MAP_LAYER_TYPE, "explore");
    grid->setOrigin(-1.0, 2.0, 0);
    grid->setDimension(width, height);
    grid->setResolution(0.05f, 0.05f);
    grid->mapData().assign(cells, 100);
    return grid;
}

// Line number i in the list starts at x = i. Lines are stored under their id, so the start is what
// tells a test which list entry it is looking at.
boost::shared_ptr<objects::LineMapLayer> lines(const char* name, std::vector<std::string> ids)
{
    auto layer = newLayer<objects::LineMapLayer>(objects::LINE_MAP_LAYER_TYPE, name);
    double x = 0;
    for (const std::string& id : ids) {
        layer->lines()[id] = objects::LineEntry{id, {x, 0.5, 0}, {x + 1, 1.5, 0}, {}};
        x += 1;
    }
    return layer;
}

// The poses get x = 1, 2 and so on in the order of the names given, whatever order the layer later
// keeps them in.
boost::shared_ptr<objects::PoseMapLayer> poses(const char* name, std::vector<std::string> names)
{
    auto layer = newLayer<objects::PoseMapLayer>(objects::POSE_MAP_LAYER_TYPE, name);
    double x = 1;
    for (const std::string& entry : names) layer->poses()[entry] = core::PoseEntry{entry, {}, {x++, 2, 0, 0.5, 0, 0}, 0, {}};
    return layer;
}

// Count is the number of observations. Giving each layer a different count lets a test tell which
// of several was loaded.
boost::shared_ptr<objects::ImageFeaturesMapLayer> features(const char* name, uint32_t type, size_t count)
{
    auto layer = newLayer<objects::ImageFeaturesMapLayer>(objects::IMAGE_FEATURES_MAP_LAYER_TYPE, name);
    layer->setFeatureType(type);
    layer->featureObservations().resize(count);
    return layer;
}

boost::shared_ptr<objects::CompositeMap> mapOf(objects::CompositeMap::Layers layers)
{
    return boost::make_shared<objects::CompositeMap>(core::Metadata(), std::move(layers));
}

// A model that already shows something, to tell a refused load from a reset.
void fill(NrvnRobotClientDataModel& model)
{
    model.data().virtualWalls.push_back(core::Line{1, 1, 2, 2, 5});
    model.data().robotConfig["x"] = 1;
}

// Each case gets a fresh, filled model. The wall and the configuration must survive the refusal,
// which means the checks have to come before the reset.
TEST(NrvnRobotClientDataModelLoadTest, refused_maps_say_why_and_change_nothing)
{
    auto multiFloor = mapOf({exploreGrid(2, 2, 4)});
    // An entry named default in the metadata is what marks the map as multi floor; the layer
    // itself would load.
    multiFloor->metadata()["default"] = "0";
    // These layers claim one type but are objects of another class. The claimed type leads the
    // loader to the cast, and the cast then fails.
    auto notAGrid = newLayer<objects::LineMapLayer>(objects::GRID_MAP_LAYER_TYPE, "explore");
    auto notLines = newLayer<objects::PoseMapLayer>(objects::LINE_MAP_LAYER_TYPE, "virtual_tracks");
    auto notFeatures = newLayer<objects::PoseMapLayer>(objects::IMAGE_FEATURES_MAP_LAYER_TYPE, "marker");
    auto notAreas = newLayer<objects::PoseMapLayer>(objects::RECTANGLE_AREA_MAP_LAYER_TYPE, "rectangle_area");
    auto notPois = newLayer<objects::LineMapLayer>(objects::POSE_MAP_LAYER_TYPE, "point_of_interest");
    auto notPoints = newLayer<objects::LineMapLayer>(objects::POINTS_MAP_LAYER_TYPE, "pointsmap");
    const struct {
        boost::shared_ptr<objects::CompositeMap> map;
        const char* error;
    } cases[] = {
        {multiFloor, "Can not load from multi floor map."},
        {mapOf({exploreGrid(100, 50, 4999)}), "MapDataSize not euqals to (iCellDimensionX * iCellDimensionY)."},
        {mapOf({notAGrid}), "Failed to dynamic_cast explore to GridMapLayer"},
        {mapOf({lines("virtual_walls", {"1"}), notLines}), "Failed to dynamic_cast virtual_tracks to LineMapLayer"},
        {mapOf({notFeatures}), "Failed to dynamic_cast ImageFeaturesMapLayer:marker"},
        {mapOf({notAreas}), "Failed to dynamic_cast rectangle_area to RectangleAreaMapLayer"},
        {mapOf({notPois}), "Failed to dynamic_cast point_of_interest to PoseMapLayer"},
        {mapOf({notPoints}), "Failed to dynamic_cast pointsmap to PointsMapLayer"},
    };
    for (const auto& c : cases) {
        NrvnRobotClientDataModel model;
        fill(model);
        // Old text shows that the message is replaced and not added to.
        std::string error = "old";
        EXPECT_FALSE(model.loadCompositeMapLayers(c.map, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(model.getVirtualWalls().size(), 1u) << c.error;
        EXPECT_FALSE(model.getRobotConfig().isNull()) << c.error;
    }
}

// Layer names are matched with case, so Explore is not explore and its grid is passed over. The
// load still succeeds: it clears the old content and the error text, and raises the change flags.
TEST(NrvnRobotClientDataModelLoadTest, a_map_without_known_layers_resets_the_model)
{
    NrvnRobotClientDataModel model;
    fill(model);
    model.data().rectangleAreaMap = features::location_provider::RectangleAreaMap(0);
    auto other = newLayer<objects::GridMapLayer>(objects::GRID_MAP_LAYER_TYPE, "Explore");
    std::string error = "old";
    ASSERT_TRUE(model.loadCompositeMapLayers(mapOf({other}), error));
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(model.getVirtualWalls().empty());
    EXPECT_TRUE(model.getRobotConfig().isNull());
    EXPECT_FALSE(model.data().exploreMap.hasData());
    EXPECT_TRUE(model.getRectangleAreaMap().isNull());
    EXPECT_TRUE(model.isPoseChanged());
    EXPECT_TRUE(model.isVirtualWallsChanged());
}

// An id is text in the map file but a 32-bit number in the model. Leading blanks and a sign are
// accepted and trailing letters are cut off; text without a leading number, or a number too large,
// becomes 0.
TEST(NrvnRobotClientDataModelLoadTest, line_ids_take_the_leading_number_in_range)
{
    NrvnRobotClientDataModel model;
    std::string error;
    ASSERT_TRUE(model.loadCompositeMapLayers(
        mapOf({lines("virtual_walls", {"12ab", "x7", " -3", "99999999999", "2147483647", "4294967295"})}), error));
    // The layer may return the lines in another order, so they are looked up by their start. Small
    // whole numbers are exact as floats, which makes them usable as keys.
    std::map<float, int32_t> idByStart;
    for (const core::Line& line : model.getVirtualWalls()) idByStart[line.startX] = line.id;
    // Each line starts at its position in the list above.
    EXPECT_EQ(idByStart.at(0.0f), 12);
    EXPECT_EQ(idByStart.at(1.0f), 0);
    EXPECT_EQ(idByStart.at(2.0f), -3);
    EXPECT_EQ(idByStart.at(3.0f), 0);
    EXPECT_EQ(idByStart.at(4.0f), 2147483647);
    // The name the robot map getter gives the robot's -1.
    EXPECT_EQ(idByStart.at(5.0f), -1);
}

// Two dbow layers hold 2 and 5 features and two marker layers 3 and 1. The model must show 2 and
// 3, so a later layer neither replaces nor extends the first.
TEST(NrvnRobotClientDataModelLoadTest, first_image_feature_layer_of_a_kind_wins)
{
    NrvnRobotClientDataModel model;
    std::string error;
    ASSERT_TRUE(model.loadCompositeMapLayers(
        mapOf({features("dbow", 1, 2), features("dbow", 1, 5), features("marker", 2, 3), features("marker", 9, 1)}),
        error));
    ASSERT_EQ(model.data().imageFeaturesMaps.size(), 2u);
    EXPECT_EQ(model.getImageFeaturesMap(MapKind::Kind50).getFeatureCount(), 2u);
    EXPECT_EQ(model.getImageFeaturesMap(MapKind::Maker).getFeatureCount(), 3u);
}

// Writes a map with a layer for each item, reads it back and loads the result, so that a value
// lost at any of the three stages shows up at the end.
TEST(NrvnRobotClientDataModelLoadTest, a_map_file_loads_through_the_reader_into_every_item)
{
    auto areas = newLayer<objects::RectangleAreaMapLayer>(objects::RECTANGLE_AREA_MAP_LAYER_TYPE, "rectangle_area");
    areas->setId("floor-1");
    areas->areas().resize(2);
    areas->areas()[1].id = 8;
    objects::CompositeMap written(core::Metadata{{"name", "office"}},
                                  {exploreGrid(4, 3, 12), lines("virtual_walls", {"4"}), lines("virtual_tracks", {"5", "6"}),
                                   objects::testing::smallPoints(), poses("point_of_interest", {"p1", "p2"}),
                                   poses("home_dock_pose", {"dockB", "dockA"}), features("marker", 2, 1), areas});
    // The points layer of the fixture has another name.
    written.maps()[3]->setName("pointsmap");
    pilotdeck::test::TempFolder folder;
    const std::string path = folder.file("office.nvcm");
    objects::CompositeMapWriter().saveFile(path, written);
    std::string error;
    const auto loaded = objects::CompositeMapReader().tryLoadFile(error, path);
    ASSERT_TRUE(loaded) << error;

    NrvnRobotClientDataModel model;
    // A pose left from before. The map holds no robot pose, so loading must set it back to the
    // default.
    model.data().pose = core::Pose{1, 2, 3, 0.5, 0.1, 0.2};
    ASSERT_TRUE(model.loadCompositeMapLayers(loaded, error)) << error;

    // The grid begins at (-1, 2), so this point is 0.01 inside its first cell. Four cells of 0.05
    // make the width of 0.2.
    EXPECT_EQ(model.data().exploreMap.getCellAt(-0.99f, 2.01f), 100);
    EXPECT_FLOAT_EQ(model.data().exploreMap.getWholeArea().width, 0.2f);
    ASSERT_EQ(model.getVirtualWalls().size(), 1u);
    EXPECT_EQ(model.getVirtualWalls()[0].id, 4);
    EXPECT_EQ(model.getVirtualWalls()[0].endY, 1.5f);
    EXPECT_EQ(model.getVirtualTracks().size(), 2u);
    ASSERT_FALSE(model.getUwbMap().isNull());
    EXPECT_EQ(model.getUwbMap().pointAt(0).id, 7u);
    EXPECT_EQ(model.getPois().size(), 2u);
    // Docks in the layer's key order; the description from the first of them.
    ASSERT_EQ(model.getHomeDocks().size(), 2u);
    // dockB was listed first when the map was written, yet dockA comes first here and therefore
    // names the description.
    EXPECT_EQ(model.getHomeDocks()[0].name, "dockA");
    ASSERT_TRUE(model.getHomeDockDesc());
    EXPECT_EQ(model.getHomeDockDesc()->name, "dockA");
    // This is 0.46 stored as a float and widened to double; the plain literal 0.46 would not
    // compare equal.
    EXPECT_EQ(model.getHomeDockDesc()->length, 0.46000000834465027);
    EXPECT_EQ(model.getImageFeaturesMap(MapKind::Maker).getFeatureCount(), 1u);
    ASSERT_FALSE(model.getRectangleAreaMap().isNull());
    EXPECT_EQ(model.getRectangleAreaMap().getId(), "floor-1");
    EXPECT_EQ(model.getRectangleAreaMap().areaAt(1).id, 8u);
    EXPECT_EQ(model.getPose(), core::Pose());
    EXPECT_TRUE(model.isHomeDockChanged() && model.isPoisChanged() && model.isRectangleAreasChanged());
}

} // namespace
} // namespace vemo::kairon::pilot_deck
