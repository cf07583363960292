/*
 * Checks how the layer objects for maps, sparse grids, docks, markers, areas, arrows and models
 * turn plain data into scene content. The colour tests call static functions on single cells. The
 * others let the manager build a layer object on a null device, feed it data and cast its 3D
 * object to the concrete class to read tile counts, child counts, poses and colours. The map tests
 * also rest on the store's change tracking: update() draws what changed since the last reset,
 * reload() draws everything.
 */
#include "layers/layer_manager_service.h"

#include "host_api/controller/grid_map/map_manager.h"
#include "host_api/layers/i_arrow_layer_object.h"
#include "host_api/layers/i_customized_model_layer_object.h"
#include "host_api/layers/i_home_docks_layer_object.h"
#include "host_api/layers/i_map_layer_object.h"
#include "host_api/layers/i_marker_layer_object.h"
#include "host_api/layers/i_rectangle_area_map_layer_object.h"
#include "host_api/layers/i_sparse_grid_map_layer_object.h"
#include "layers/sparse_grid_map_layer_object.h"
#include "scene/objects/arrow_list3d_object.h"
#include "scene/objects/home_dock_list3d_object.h"
#include "scene/objects/marker_map3d_object.h"
#include "scene/objects/rect_area_map3d_object.h"
#include "scene/objects/slam_map3d_object.h"
#include "scene/objects/sparse_gird_map3d_object.h"
#include "support/app/null_view.h"

#include <QDir>
#include <QTemporaryDir>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <irrlicht/irrlicht.h>

#include <fstream>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace obj = robot_platforms::kairon::gui::obj;
using obj::SLAMMap3DObject;

// In mode 0 the grey is 0x7F plus four times the cell: 1 gives 0x83 and -1 gives 0x7B, while 0 is
// fully transparent. Modes 3 and -1 are not defined and behave like mode 0. Mode 2 without a
// function gives 0.
TEST(MapCellColours, the_three_modes_and_their_fallbacks)
{
    const SLAMMap3DObject::ColourFunction none;
    // The cast to an unsigned byte keeps a negative cell within the low eight bits; sign extension
    // would set the red and green bits as well.
    const SLAMMap3DObject::ColourFunction blueOf = [](int8_t v) { return 0xFF000000u | static_cast<uint8_t>(v); };
    struct Case {
        int mode;
        int8_t cell;
        uint32_t argb;
    };
    // The mode 1 rows fix which bit wins when several are set. 0x12 holds 0x10 and 0x02 and takes
    // the blue of 0x02; 0x18 holds 0x10 and 0x08 and takes the green of 0x10. 0x86 gives the same
    // red as 0x06, so the sign bit has no influence.
    const Case cases[] = {
        {0, 0, 0x007F7F7F},
        {0, 1, 0xFF838383},
        {0, -1, 0xFF7B7B7B},
        {3, 1, 0xFF838383},
        {-1, 0, 0x007F7F7F},
        {1, 0x06, 0x64FF0000},
        {1, 0x02, 0x640000FF},
        {1, 0x12, 0x640000FF},
        {1, 0x10, 0x6400FF00},
        {1, 0x18, 0x6400FF00},
        {1, 0x08, 0x64101010},
        {1, 0x01, 0x64990099},
        {1, 0x00, 0x00000000},
        {1, static_cast<int8_t>(0x86), 0x64FF0000},
        {2, 5, 0},
    };
    for (const Case& c : cases) {
        // Without the cast to int the cell would be printed as a character.
        EXPECT_EQ(SLAMMap3DObject::cellColour(c.mode, none, c.cell), c.argb)
            << "mode " << c.mode << " cell " << int(c.cell);
    }
    EXPECT_EQ(SLAMMap3DObject::cellColour(2, blueOf, 5), 0xFF000005u);
    EXPECT_EQ(SLAMMap3DObject::cellColour(0, blueOf, 0), 0x007F7F7Fu) << "the function serves mode 2 only";
}

TEST(SparseGridCellColours, alpha_grows_to_the_saturation_and_a_colour_function_decides_alone)
{
    SparseGridStyle style;
    style.colour = 0x5500FF00;
    style.maxAlpha = 200;
    style.saturation = 10;
    const auto options = sparseGridOptionsOf(style);
    struct Case {
        uint8_t cell;
        uint32_t argb;
    };
    // Alpha is 200 × cell / 10, held at 200 from cell 10 on: 5 gives 100 (0x64), 9 gives 180
    // (0xB4), 10 and 255 give 200 (0xC8). The colour's own alpha of 0x55 is dropped, as cell 0
    // shows.
    for (const Case& c : {Case{0, 0x0000FF00}, Case{5, 0x6400FF00}, Case{9, 0xB400FF00}, Case{10, 0xC800FF00},
                          Case{255, 0xC800FF00}}) {
        EXPECT_EQ(obj::SparseGirdMap3DObject::texelOf(options, c.cell), c.argb) << int(c.cell);
    }
    // By the ramp cell 7 would get alpha 140. With a function set, its result is taken whole, and
    // neither the colour nor the maximum alpha plays a part.
    style.colourOf = [](uint8_t v) { return 0xFF000000u | v; };
    EXPECT_EQ(obj::SparseGirdMap3DObject::texelOf(sparseGridOptionsOf(style), 7), 0xFF000007u);
}

class LayerObjectsOnTheNullDevice : public ::testing::Test {
protected:
    const boost::shared_ptr<LayerManagerService> manager_ = LayerManagerService::create();
    NullView view_;
    ILayerObject::FrontEnd* const frontEnd_ = view_.frontEnd();
};

// Casts a reference, so a wrong class throws and fails the test instead of yielding null. The
// result stays valid as long as the layer object lives, because that still owns the 3D object.
template <class Object>
Object& as(const boost::shared_ptr<ILayerObject>& layerObject)
{
    return dynamic_cast<Object&>(*layerObject->object3D());
}

TEST_F(LayerObjectsOnTheNullDevice, the_map_object_draws_only_what_changed_and_clears_on_reset)
{
    const auto layerObject = manager_->createMapLayerObject(frontEnd_, MapDisplayOptions{3, 0, {}}, 0.02f);
    auto& map = as<SLAMMap3DObject>(layerObject);
    EXPECT_FLOAT_EQ(map.pose().z, 0.02f);

    robot_platforms::kairon::data::MapManager store;
    // 200 by 40 cells of 0.05 m cover 10 by 2 m. Tiles are 6.4 m wide and centred, so their
    // borders lie at 3.2 and 9.6 m: 10 m just reaches the third tile, while 2 m stays within the
    // first row.
    const std::vector<int8_t> cells(200 * 40, 100);
    store.mergeCells(0, 0, 0.05f, 200, 40, cells.data());
    layerObject->update(&store);
    EXPECT_EQ(map.tileCount(), 3u) << "0 to 10 m touches the tiles centred on 0, 6.4 and 12.8 m";

    // Acknowledged: a zero-sized area draws nothing new.
    store.resetChanges();
    // Emptied first, so a tile found after the update could only have been drawn by it.
    layerObject->clear();
    layerObject->update(&store);
    EXPECT_EQ(map.tileCount(), 0u);

    layerObject->reload(&store);
    EXPECT_EQ(map.tileCount(), 3u) << "reload draws the whole buffer";

    store.clear();
    // The next step depends on this flag: the store has no cells left to draw, and the geometry
    // change is what makes update() drop the old tiles.
    ASSERT_TRUE(store.isGeometryChanged());
    layerObject->update(&store);
    EXPECT_EQ(map.tileCount(), 0u);

    // The map takes its height from the pose, so 0.5 replaces the 0.02 given at creation.
    layerObject->setMapPose(core::Pose{1, 2, 0.5, 0, 0, 0});
    EXPECT_FLOAT_EQ(map.pose().z, 0.5f);
    // A null store must be accepted; the check is simply that the call returns.
    layerObject->update(nullptr);
}

// A store whose updated area the test sets.
class StoreWithArea : public robot_platforms::kairon::data::MapManager {
public:
    core::RectangleF getUpdatedArea() const override { return area; }
    core::RectangleF area;
};

TEST_F(LayerObjectsOnTheNullDevice, an_area_with_only_a_height_is_still_drawn)
{
    const auto layerObject = manager_->createMapLayerObject(frontEnd_, MapDisplayOptions{}, 0);
    auto& map = as<SLAMMap3DObject>(layerObject);
    StoreWithArea store;
    const std::vector<int8_t> cells(40 * 40, 100);
    store.mergeCells(0, 0, 0.05f, 40, 40, cells.data());
    // Forgets the changes made by the merge, so what is drawn below follows from the area set by
    // hand.
    store.resetChanges();
    // Width 0 and height 2 at x = 1: an area is skipped only when it is empty in both directions.
    // The 40 cells end at 2 m, short of the tile border at 3.2 m, hence one tile.
    store.area = core::RectangleF(1, 0, 0, 2);
    layerObject->update(&store);
    EXPECT_EQ(map.tileCount(), 1u);
    // 1e-8 is greater than zero, so a plain comparison with 0 would draw here; the float epsilon
    // is about 1.2e-7.
    store.area = core::RectangleF(1, 0, 1e-8f, 1e-8f);
    layerObject->clear();
    layerObject->update(&store);
    EXPECT_EQ(map.tileCount(), 0u) << "below the float epsilon both ways: nothing";
}

TEST_F(LayerObjectsOnTheNullDevice, the_sparse_grid_stays_at_its_height)
{
    SparseGridStyle style;
    style.colour = 0xFF00FF00;
    style.maxAlpha = 200;
    style.saturation = 10;
    const auto layerObject = manager_->createSparseGridMapObject(frontEnd_, style, 0.3f);
    auto& grid3d = as<obj::SparseGirdMap3DObject>(layerObject);
    SparseGrid grid;
    grid.resolution = 0.1f;
    grid.tiles[{0, 0}].cells.assign(1024, 5);
    // The two tiles differ in their number of cells, 1024 and 2000; the update must take both and
    // count each as one tile.
    grid.tiles[{2, -1}].cells.assign(2000, 20);
    // The pose moves the grid in x and y, but its z of 5 is ignored in favour of the 0.3 given at
    // creation.
    layerObject->update(&grid, core::Pose{1, 2, 5, 0, 0, 0}, 0, 0, 0, 0);
    EXPECT_EQ(grid3d.tileCount(), 2u);
    EXPECT_FLOAT_EQ(grid3d.pose().z, 0.3f);
    EXPECT_FLOAT_EQ(grid3d.pose().x, 1.0f);
    // A tile gone from the grid disappears at the next update, with no clear() in between.
    grid.tiles.erase({2, -1});
    layerObject->update(&grid, core::Pose{}, 0, 0, 0, 0);
    EXPECT_EQ(grid3d.tileCount(), 1u);
    layerObject->clear();
    EXPECT_EQ(grid3d.tileCount(), 0u);
}

TEST_F(LayerObjectsOnTheNullDevice, docks_markers_and_areas_replace_all_their_items)
{
    const auto docks = manager_->createHomeDocksObject(frontEnd_);
    const std::vector<core::HomeDesc> two{{core::Pose{1, 1, 0, 0, 0, 0}, 0.46, "a"},
                                          {core::Pose{3, 1, 0, 1, 0, 0}, 0.46, ""}};
    docks->setHomeDocks(two, 0xFFFF0000);
    // The same docks again in another colour: the count must stay at 2 and not grow to 4.
    docks->setHomeDocks(two, 0xFFFF7F00);
    EXPECT_EQ(as<obj::HomeDockList3DObject>(docks).childCount(), 2u);
    docks->setHomeDocks({}, 0xFFFF0000);
    EXPECT_EQ(as<obj::HomeDockList3DObject>(docks).childCount(), 0u);
    // Filled again, because the empty list has already removed the docks and clear() would have
    // nothing to prove.
    docks->setHomeDocks(two, 0xFFFF0000);
    docks->clear();
    EXPECT_EQ(as<obj::HomeDockList3DObject>(docks).childCount(), 0u);

    const std::vector<MarkerRecord> markers{{7, core::Pose{1, 1, 0, 0, 0, 0}, -1}, {8, core::Pose{2, 1, 0, 0, 0, 0}, 3}};
    struct Shape {
        int shape;
        unsigned count;
    };
    // Shapes 0 and 1 make one child for each marker. Shape 2 makes none, and setting markers on it
    // is still allowed.
    for (const Shape& shape : {Shape{0, 2}, Shape{1, 2}, Shape{2, 0}}) {
        const auto layerObject = manager_->createMarkerMapObject(frontEnd_, 0xAA0000FF, shape.shape, 0.2f);
        layerObject->setMarkers(markers);
        EXPECT_EQ(as<obj::MarkerMap3DObject>(layerObject).childCount(), shape.count) << "shape " << shape.shape;
    }

    RectangleAreaStyle style{0.01f, 0x997092BE, 0.05f, 0.0f, 0xFF4958A9};
    const auto areas = manager_->createRectangleAreaMapObject(frontEnd_, style);
    const features::artifact_provider::RectangleArea area({0, 0}, {2, 0}, 0.5f,
                                                          features::artifact_provider::ArtifactUsage::MaintenanceArea);
    // Equal areas are not merged: the same one twice gives two children.
    areas->setAreas({area, area});
    EXPECT_EQ(as<obj::RectAreaMap3DObject>(areas).childCount(), 2u);
    EXPECT_FLOAT_EQ(as<obj::RectAreaMap3DObject>(areas).pose().z, 0.01f);
    areas->clear();
    EXPECT_EQ(as<obj::RectAreaMap3DObject>(areas).childCount(), 0u);
}

TEST_F(LayerObjectsOnTheNullDevice, arrows_take_visibility_colour_and_scale_at_the_next_set_arrows)
{
    const auto arrows = manager_->createArrowObject(frontEnd_);
    auto& list = as<obj::ArrowList3DObject>(arrows);
    arrows->setArrows({core::Pose{1, 0, 0, 0, 0, 0}});
    ASSERT_EQ(list.childCount(), 1u);
    // This pointer owns nothing. It is read only before the second setArrows(), since that call
    // may replace the children.
    irr::scene::ISceneNode* first = list.children()[0]->sceneNode();
    arrows->setVisible(false);
    arrows->setColor(0xFF0000FF);
    arrows->setScale({2, 2, 2});
    // The three setters above only store their values; the arrow already present keeps its look
    // until the list is set again.
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(list.sceneNode()->isVisible()) << "the list itself is never hidden";
    EXPECT_NE(first->getScale(), irr::core::vector3df(2, 2, 2));
    arrows->setArrows({core::Pose{1, 0, 0, 0, 0, 0}, core::Pose{2, 0, 0, 0, 0, 0}});
    ASSERT_EQ(list.childCount(), 2u);
    EXPECT_FALSE(list.children()[1]->sceneNode()->isVisible());
    EXPECT_EQ(list.children()[1]->sceneNode()->getScale(), irr::core::vector3df(2, 2, 2));
    EXPECT_EQ(list.color().color, 0xFF0000FFu);

    arrows->setPosition(core::Location{4, 5, 0});
    // position() reports what setPosition() stored; a later pose of (9, 9) doesn't change it.
    arrows->setPose(core::Pose{9, 9, 0, 0, 0, 0});
    EXPECT_EQ(arrows->position().x, 4);
    EXPECT_EQ(arrows->position().y, 5);
    arrows->setText("dock");
    EXPECT_EQ(arrows->text(), "dock");
}

TEST_F(LayerObjectsOnTheNullDevice, a_model_is_loaded_only_from_a_given_path)
{
    const auto empty = manager_->createCustomizedModelObject(frontEnd_, "");
    EXPECT_EQ(empty->object3D()->sceneNode(), nullptr);
    // Without a model there is no scene node, so each of these setters has to cope with its
    // absence.
    empty->setFrameLoop(0, 10);
    empty->setAnimationSpeed(5);
    empty->setTexture("skin.png");
    empty->setVisible(false);

    QTemporaryDir folder;
    const std::string path = QDir(folder.path()).filePath("triangle.obj").toStdString();
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the model is loaded from it.
    std::ofstream(path) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    const auto model = manager_->createCustomizedModelObject(frontEnd_, path);
    ASSERT_NE(model->object3D()->sceneNode(), nullptr);
    // In a scene without lights Irrlicht would draw a lit material black, so loading has to switch
    // lighting off.
    EXPECT_FALSE(model->object3D()->sceneNode()->getMaterial(0).Lighting);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
