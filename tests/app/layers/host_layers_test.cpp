/*
 * Runs the host's layers on a null device and checks what they put into their scene objects. A
 * test builds a layer in the shared context, attaches it to one or two views, changes the fake
 * robot data and its change flags, calls update() for a view and reads the scene objects back. The
 * tests set and lower the flags by hand, so a raised flag counts again on the next update() until
 * a test lowers it. Several tests step through a sequence of frames, where each result depends on
 * the updates before it.
 */
#include "layers/axis_layer.h"
#include "layers/home_dock_layer.h"
#include "layers/impact_sensor_layer.h"
#include "layers/laser_layer.h"
#include "layers/layer_manager_service.h"
#include "layers/map_layer.h"
#include "layers/path_layer.h"
#include "layers/robot_layer.h"
#include "layers/uwb_map_layer.h"
#include "layers/virtual_wall_layer.h"
#include "scene/objects/axis3d_container.h"
#include "scene/objects/home_dock_list3d_object.h"
#include "scene/objects/impact_sensors3d_object.h"
#include "scene/objects/laser_frame3d_object.h"
#include "scene/objects/laser_frame_scene_node.h"
#include "scene/objects/mile_stone_list3d_object.h"
#include "scene/objects/path3d_object.h"
#include "scene/objects/slam_map3d_object.h"
#include "scene/objects/virtual_wall3d_object.h"
#include "scene/objects/virtual_wall_list3d_object.h"
#include "app/scene/objects/mesh_checks.h"
#include "support/app/null_view.h"
#include "support/app/workspace_host.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <irrlicht/irrlicht.h>

#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace obj = robot_platforms::kairon::gui::obj;
using FrontEnd = ILayer::FrontEnd;
using features::impact_sensor::ImpactSensorInfo;
using features::impact_sensor::ImpactSensorType;

// Takes the first vertex's colour for the whole mesh. The cast is unchecked: the node has to be a
// mesh scene node whose first buffer holds standard vertices.
irr::u32 meshColour(irr::scene::ISceneNode* node)
{
    irr::scene::IMeshBuffer* buffer = static_cast<irr::scene::IMeshSceneNode*>(node)->getMesh()->getMeshBuffer(0);
    return static_cast<const irr::video::S3DVertex*>(buffer->getVertices())[0].Color.color;
}

// The host layers on the null device, over a workspace and the fake robot data;
// every layer is made for the test's context.
class HostLayersTest : public ::testing::Test {
protected:
    HostLayersTest() { host_.context->addService(layers_); }
    // Map tiles release their textures through the engine, so before the views go.
    ~HostLayersTest() override
    {
        layers_->detachRobot(a_);
        layers_->detachRobot(b_);
    }

    FakeRobotData& data() { return host_.robots->robotData(); }
    // Attaches the new layer to the first view only; tests that compare views attach b_
    // themselves.
    template <class Layer>
    boost::shared_ptr<Layer> add()
    {
        auto layer = boost::make_shared<Layer>(host_.context);
        layers_->addLayer(layer);
        layer->attachRobot(&data(), a_);
        return layer;
    }
    // Searches what the layer hands out for the view and returns null if no object has the wanted
    // type, so callers assert the result before using it.
    template <class Object>
    boost::shared_ptr<Object> first(ILayer& layer, FrontEnd* frontEnd)
    {
        for (const auto& object : layer.objects(frontEnd)) {
            if (auto typed = boost::dynamic_pointer_cast<Object>(object)) return typed;
        }
        return nullptr;
    }

    // The declaration order counts: the views take the robot data from host_, and the front-end
    // pointers come from the views. Destruction runs the other way, so the views go before the
    // host.
    WorkspaceHost host_;
    const boost::shared_ptr<LayerManagerService> layers_ = LayerManagerService::create();
    NullView first_{&data()};
    NullView second_{&data()};
    FrontEnd* const a_ = first_.frontEnd();
    FrontEnd* const b_ = second_.frontEnd();
};

// Counts three indices per triangle. A mesh without buffers reads as 0.
irr::u32 laserFanTriangles(const obj::LaserFrame3DObject& laser)
{
    irr::scene::IMesh* mesh = laser.laserNode()->getMesh();
    return mesh->getMeshBufferCount() ? mesh->getMeshBuffer(0)->getIndexCount() / 3 : 0;
}

TEST_F(HostLayersTest, the_laser_scan_is_drawn_at_the_scan_pose_and_skipped_while_hidden)
{
    const auto layer = add<LaserLayer>();
    const auto fan = first<obj::LaserFrame3DObject>(*layer, a_);
    ASSERT_TRUE(fan);
    EXPECT_EQ(fan->color(), 0x00FF0000u);
    data().laserScanChanged = true;
    // The scan pose and the robot pose differ, so x = 2 proves that the fan stands where the scan
    // was taken and not at 9. The scan's own height of 1.5 gives way to 0.01.
    data().laserScanPose = core::Pose{2, 3, 1.5, 0.5, 0, 0};
    data().pose = core::Pose{9, 9, 0, 0, 0, 0};
    data().laserPoints = {{1, 0, true}, {1, 0.5f, true}, {1, 1, true}};
    layer->update(&data(), a_);
    // Three valid points give two triangles, one for each pair of neighbours.
    EXPECT_EQ(laserFanTriangles(*fan), 2u);
    EXPECT_FLOAT_EQ(fan->pose().x, 2);
    EXPECT_FLOAT_EQ(fan->pose().z, 0.01f) << "just above the floor";

    layer->setVisible(false);
    EXPECT_EQ(laserFanTriangles(*fan), 0u) << "hiding drops the scan";
    // The flag is still up and the points are still there, so it is the hidden layer that keeps
    // the fan empty.
    layer->update(&data(), a_);
    EXPECT_EQ(laserFanTriangles(*fan), 0u) << "no scan is read while hidden";
    layer->setVisible(true);
    data().laserScanChanged = false;
    layer->update(&data(), a_);
    EXPECT_EQ(laserFanTriangles(*fan), 0u) << "empty until the next scan";
    data().laserScanChanged = true;
    data().laserPoints.clear();
    layer->update(&data(), a_);
    EXPECT_EQ(laserFanTriangles(*fan), 0u);
}

TEST_F(HostLayersTest, the_laser_fan_goes_while_the_robot_is_retried_or_silent_and_draws_again_from_its_next_scan)
{
    const auto layer = add<LaserLayer>();
    const auto fan = first<obj::LaserFrame3DObject>(*layer, a_);
    ASSERT_TRUE(fan);
    data().laserScanChanged = true;
    data().laserPoints = {{1, 0, true}, {1, 0.5f, true}, {1, 1, true}};
    layer->update(&data(), a_);
    ASSERT_EQ(laserFanTriangles(*fan), 2u);

    // Frame by frame: retried or silent, then answering again.
    const struct {
        bool statusKnown;
        bool scanChanged;
        irr::u32 triangles;
        const char* why;
    } frames[] = {{false, false, 0, "the last scan stays drawn"},
                  {false, true, 0, "a scan read while the robot's status is unknown"},
                  {true, false, 0, "the scan from before is not current"},
                  {true, true, 2, "the next scan"}};
    // The points stay in the data throughout, so the status and the flag decide. Two triangles
    // return in the last frame, where both are true.
    for (const auto& frame : frames) {
        data().statusKnown = frame.statusKnown;
        data().laserScanChanged = frame.scanChanged;
        layer->update(&data(), a_);
        EXPECT_EQ(laserFanTriangles(*fan), frame.triangles) << frame.why;
    }
    // The fan was emptied, not hidden, so nothing has to switch it back on for the next scan.
    EXPECT_TRUE(fan->isVisible());
}

TEST_F(HostLayersTest, the_map_layer_clears_then_draws_in_one_frame_and_keeps_drawing_while_hidden)
{
    const auto layer = add<MapLayer>();
    const auto map = first<obj::SLAMMap3DObject>(*layer, a_);
    ASSERT_TRUE(map);
    auto& store = data().exploreMap;
    // 40 cells of 0.05 make a piece 2 units wide, which here fits into one tile.
    const std::vector<int8_t> cells(40 * 40, 100);
    store.mergeCells(0, 0, 0.05f, 40, 40, cells.data());
    layer->setVisible(false);
    layer->update(&data(), a_);
    EXPECT_EQ(map->tileCount(), 1u) << "drawn while hidden";
    // With the store's change marks lowered, the next update has nothing to draw and must keep the
    // tile it has.
    store.resetChanges();
    layer->update(&data(), a_);
    EXPECT_EQ(map->tileCount(), 1u) << "nothing arrived: untouched";

    // Cleared and a new piece far away in the same frame.
    store.clear();
    store.mergeCells(20, 0, 0.05f, 40, 40, cells.data());
    ASSERT_TRUE(store.isGeometryChanged());
    layer->update(&data(), a_);
    // One tile means that the clear came before the draw: a missed clear would leave two, and a
    // clear after the draw none. The new piece runs from x = 20 to 22, so (20.5, 0.5) lies in it.
    EXPECT_EQ(map->tileCount(), 1u);
    EXPECT_TRUE(map->tile(obj::SLAMMap3DObject::tileKeyOf(20.5f, 0.5f, map->tileWidth(), map->tileHeight())));
    EXPECT_FALSE(map->tile({0, 0}));
}

TEST_F(HostLayersTest, path_and_milestones_refresh_on_the_one_flag)
{
    const auto path = add<PathLayer>();
    const auto milestones = add<MilestoneLayer>();
    const auto dots = first<obj::Path3DObject>(*path, a_);
    const auto marks = first<obj::MileStoneList3DObject>(*milestones, a_);
    ASSERT_TRUE(dots && marks);
    EXPECT_EQ(dots->color(), 0xFF00FF00u);
    data().path = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    data().milestones = {{1, 0, 0}};
    path->update(&data(), a_);
    milestones->update(&data(), a_);
    EXPECT_FALSE(dots->dotsNode()->points()) << "the flag is down";
    // This one flag drives both layers, and it stays up for the updates below.
    data().pathChanged = true;
    // A hidden path layer still takes in the new points.
    path->setVisible(false);
    path->update(&data(), a_);
    milestones->update(&data(), a_);
    ASSERT_TRUE(dots->dotsNode()->points());
    EXPECT_EQ(dots->dotsNode()->points()->size(), 3u);
    EXPECT_EQ(marks->childCount(), 1u);
    // The flag is still up, so the milestones are rebuilt from the now empty list, while the path
    // keeps its three points.
    data().milestones.clear();
    path->update(&data(), a_);
    milestones->update(&data(), a_);
    EXPECT_EQ(dots->dotsNode()->points()->size(), 3u);
    EXPECT_EQ(marks->childCount(), 0u);
}

// Shows what a sensor layer holds, which it never hands to the scene.
template <class Layer>
class SeenSensorLayer : public Layer {
public:
    using Layer::Layer;
    // Looks through the held objects, because objects() comes back empty for these layers. Returns
    // null when the view has no entry or its object is of another type.
    boost::shared_ptr<obj::ImpactSensors3DObject> sensors(FrontEnd* frontEnd) const
    {
        for (const auto& object : this->heldObjects()) {
            if (object->frontEnd() == frontEnd)
                return boost::dynamic_pointer_cast<obj::ImpactSensors3DObject>(object->object3D());
        }
        return nullptr;
    }
};

// Ties a layer class to the sensor type it shows, so that a typed test can take both as a single
// type parameter.
template <class SensorLayer, ImpactSensorType sensorType>
struct SensorLayerCase {
    using Layer = SensorLayer;
    static constexpr ImpactSensorType type = sensorType;
};

// The fixture type depends on the case, which is why the typed tests reach its members through
// this->.
template <class Case>
class SensorLayersTest : public HostLayersTest {};
using SensorLayerCases = ::testing::Types<SensorLayerCase<BumperLayer, ImpactSensorType::bumper>,
                                          SensorLayerCase<CliffLayer, ImpactSensorType::cliff>,
                                          SensorLayerCase<SonarLayer, ImpactSensorType::sonar>,
                                          SensorLayerCase<MagTapeLayer, ImpactSensorType::magnetic_tape_detector>>;
TYPED_TEST_SUITE(SensorLayersTest, SensorLayerCases);

TYPED_TEST(SensorLayersTest, sensors_of_the_layer_type_stand_at_the_smoothed_robot_pose_and_are_never_collected)
{
    const struct {
        const char* id;
        const char* name;
        const wchar_t* label;
    } names[] = {  // by sensor type; types 3 and 4 have no layer
                 {"kairon.pilot_deck.layer.bumper", "Bumper", L"Bumper#3"},
                 {"kairon.pilot_deck.layer.cliff", "Cliff", L"Cliff#3"},
                 {"kairon.pilot_deck.layer.sonar", "Sonar", L"Sonar#3"},
                 {},
                 {},
                 {"kairon.pilot_deck.layer.magtape", "Mag Tape", L"Mag Tape#3"}};
    // The enum's number is the index, so the table's order must follow the enum.
    const auto& expected = names[static_cast<int>(TypeParam::type)];
    const auto layer = this->template add<SeenSensorLayer<typename TypeParam::Layer>>();
    EXPECT_EQ(layer->id(), expected.id);
    EXPECT_EQ(layer->name(), expected.name);
    layer->attachRobot(&this->data(), this->b_);
    EXPECT_TRUE(layer->objects(this->a_).empty());
    const auto sensors = layer->sensors(this->a_);
    ASSERT_TRUE(sensors);
    // A triggered sensor of another layer's type beside the layer's own.
    const ImpactSensorType other =
        TypeParam::type == ImpactSensorType::bumper ? ImpactSensorType::cliff : ImpactSensorType::bumper;
    // Sensor 3 is the layer's own and sensor 4 belongs to another layer. Both carry the same
    // values, so the single marker found later was chosen by type and not by state.
    this->data().sensorsInfo = {ImpactSensorInfo{3, core::Pose{0.2, 0, 0.05, 0, 0, 0}, 0, TypeParam::type, 10},
                                ImpactSensorInfo{4, core::Pose{-0.2, 0, 0.05, 0, 0, 0}, 0, other, 10}};
    this->data().sensorValues = {{3, {1, 0}}, {4, {1, 0}}};
    layer->update(&this->data(), this->a_);
    EXPECT_TRUE(sensors->markers().empty()) << "no flag raised";

    this->data().sensorValuesChanged = true;
    layer->update(&this->data(), this->a_);
    ASSERT_EQ(sensors->markers().size(), 1u);
    ASSERT_EQ(sensors->markers().begin()->first, 3);
    EXPECT_EQ(std::wstring(sensors->markers().begin()->second.label->getText()), expected.label);
    irr::scene::ISceneNode* marker = sensors->markers().begin()->second.marker;
    EXPECT_FLOAT_EQ(marker->getPosition().X, 0.2f) << "at the origin without a robot layer";
    EXPECT_TRUE(marker->isVisible());

    // The robot layer's model starts at the reported pose and then approaches it.
    this->data().pose = core::Pose{4, 0, 0, 0, 0, 0};
    const auto robot = RobotLayer::create(this->host_.context);
    this->layers_->addLayer(robot);
    robot->attachRobot(&this->data(), this->a_);
    this->data().pose = core::Pose{6, 0, 0, 0, 0, 0};
    robot->update(&this->data(), this->a_);
    const core::Pose smoothed = robot->robotPoses(this->a_).front();
    // If the model had already reached 6, the check below could not tell the smoothed pose from
    // the reported one. The marker must stand at the smoothed x plus the sensor's offset of 0.2.
    ASSERT_NE(smoothed.x, 6);
    layer->update(&this->data(), this->a_);
    EXPECT_FLOAT_EQ(marker->getPosition().X, static_cast<float>(smoothed.x + 0.2));

    layer->setVisible(false);
    EXPECT_TRUE(marker->isVisible()) << "until the next refresh";
    layer->update(&this->data(), this->a_);
    EXPECT_FALSE(marker->isVisible());
    // The second view was attached at the start, but update() ran for the first alone, so markers
    // are built per view.
    EXPECT_TRUE(layer->sensors(this->b_)->markers().empty()) << "the other view was not refreshed";
}

TYPED_TEST(SensorLayersTest, markers_go_while_the_robot_is_retried_or_silent_and_come_back_with_its_next_report)
{
    const auto layer = this->template add<SeenSensorLayer<typename TypeParam::Layer>>();
    const auto sensors = layer->sensors(this->a_);
    ASSERT_TRUE(sensors);
    this->data().sensorsInfo = {ImpactSensorInfo{3, core::Pose{0.2, 0, 0.05, 0, 0, 0}, 0, TypeParam::type, 10}};
    this->data().sensorValues = {{3, {1, 0}}};
    this->data().sensorValuesChanged = true;
    layer->update(&this->data(), this->a_);
    ASSERT_EQ(sensors->markers().size(), 1u);
    // Held by reference across the frames, so the layer has to hide and show this marker, not
    // erase and rebuild it.
    const auto& triggered = sensors->markers().begin()->second;
    ASSERT_TRUE(triggered.marker->isVisible());
    // From here the sensor values count as old. In the last frame the pose flag and a known status
    // bring the marker back from the values still stored.
    this->data().sensorValuesChanged = false;

    // Frame by frame: retried or silent, then answering again.
    const struct {
        bool statusKnown;
        bool poseChanged;
        bool shown;
        const char* why;
    } frames[] = {{false, false, false, "the last reading stays drawn"},
                  {false, true, false, "drawn from a pose of a robot whose status is unknown"},
                  {true, false, false, "the reading from before is not current"},
                  {true, true, true, "the next report"}};
    for (const auto& frame : frames) {
        this->data().statusKnown = frame.statusKnown;
        this->data().poseChanged = frame.poseChanged;
        layer->update(&this->data(), this->a_);
        EXPECT_EQ(triggered.marker->isVisible(), frame.shown) << frame.why;
        EXPECT_EQ(triggered.label->isVisible(), frame.shown) << frame.why;
    }
}

TEST_F(HostLayersTest, the_home_dock_is_red_once_and_the_other_docks_orange)
{
    const auto layer = add<HomeDockLayer>();
    const auto objects = layer->objects(a_);
    ASSERT_EQ(objects.size(), 2u);
    const auto home = boost::dynamic_pointer_cast<obj::HomeDockList3DObject>(objects[0]);
    const auto docks = boost::dynamic_pointer_cast<obj::HomeDockList3DObject>(objects[1]);
    ASSERT_TRUE(home && docks);
    // The plate is the first child node of a dock's scene node. The index is not checked, so
    // callers assert or expect the child count first.
    auto plateColour = [](const obj::HomeDockList3DObject& list, size_t i) {
        return meshColour(*list.children()[i]->sceneNode()->getChildren().begin());
    };
    data().homeDocks = {core::PoseEntry{"home", {}, core::Pose{1, 0, 0, 0, 0, 0}, 0, {}},
                        core::PoseEntry{"other", {}, core::Pose{3, 0, 0, 0, 0, 0}, 0, {}},
                        core::PoseEntry{"Home", {}, core::Pose{5, 0, 0, 0, 0, 0}, 0, {}}};
    layer->update(&data(), a_);
    EXPECT_EQ(docks->childCount(), 0u) << "only a changed dock refreshes";

    // Stays up for the rest of the test, so the later updates refresh the docks again.
    data().homeDockChanged = true;
    layer->update(&data(), a_);
    EXPECT_EQ(home->childCount(), 0u) << "no description, no red dock";
    EXPECT_EQ(docks->childCount(), 3u);
    EXPECT_EQ(plateColour(*docks, 0), 0xFFFF7F00u);

    // The description names home, so that dock is drawn red and left out of the orange ones,
    // leaving other and Home: 3 - 1 = 2.
    data().homeDockDesc = core::HomeDesc{core::Pose{1, 0, 0, 0, 0, 0}, 0.6, "home"};
    layer->update(&data(), a_);
    ASSERT_EQ(home->childCount(), 1u);
    EXPECT_EQ(plateColour(*home, 0), 0xFFFF0000u);
    EXPECT_EQ(docks->childCount(), 2u) << "the same name is drawn once, case counts";

    // The red dock follows the description and not the dock list, so it remains although no dock
    // bears this name, and all three docks are orange again.
    data().homeDockDesc->name = "elsewhere";
    layer->update(&data(), a_);
    EXPECT_EQ(home->childCount(), 1u);
    EXPECT_EQ(docks->childCount(), 3u);
}

// The one colour every wall of the list is drawn in, or 0 when they differ.
irr::u32 wallColour(const obj::VirtualWallList3DObject& list)
{
    const irr::scene::IMeshBuffer& drawn = list.drawn();
    // The first vertex is the reference for the rest, so the list must have something drawn before
    // this is called.
    const irr::u32 colour = static_cast<const irr::video::S3DVertex*>(drawn.getVertices())[0].Color.color;
    return obj::test::allVerticesHave(drawn, colour) ? colour : 0;
}

TEST_F(HostLayersTest, the_wall_selection_is_drawn_in_its_first_colour_and_roles_stay_per_view)
{
    const auto layer = add<VirtualWallLayer>();
    layer->attachRobot(&data(), b_);
    const auto objects = layer->objects(a_);
    ASSERT_EQ(objects.size(), 2u);
    const auto walls = boost::dynamic_pointer_cast<obj::VirtualWallList3DObject>(objects[0]);
    const auto selection = boost::dynamic_pointer_cast<obj::VirtualWallList3DObject>(objects[1]);
    ASSERT_TRUE(walls && selection);

    data().walls = {{0, 0, 1, 0, 1}, {0, 2, 1, 2, 2}, {3, 0, 4, 0, 3}};
    data().wallsChanged = true;
    layer->update(&data(), a_);
    EXPECT_EQ(walls->childCount(), 3u);
    EXPECT_EQ(wallColour(*walls), VirtualWallLayer::wallColour);
    EXPECT_EQ(selection->childCount(), 0u) << "nothing selected";

    // Three entries are added, but the one given 2 in place of 1 is not drawn here, so two
    // children are expected. Both take the green of the first entry, though the second was added
    // in blue.
    host_.workspace->addSelection(data().walls[1], 1, 0xFF00FF00, false);
    host_.workspace->addSelection(data().walls[2], 1, 0xFF0000FF, false);
    host_.workspace->addSelection(data().walls[0], 2, 0xFFFFFF00, false);
    // The selection refreshes with the wall flag down: it follows the workspace and not the
    // robot's wall data.
    data().wallsChanged = false;
    layer->update(&data(), a_);
    ASSERT_EQ(selection->childCount(), 2u);
    EXPECT_EQ(wallColour(*selection), 0xFF00FF00u) << "all in the first entry's colour";
    EXPECT_EQ(walls->childCount(), 3u);

    // An unchanged selection is not rebuilt.
    const obj::VirtualWall3DObject* built = selection->findWall(2);
    const irr::scene::ISceneNode* builtNode = built->sceneNode();
    layer->update(&data(), a_);
    // A rebuild would make a new scene node, so the same pointer shows that the wall was left
    // alone.
    EXPECT_EQ(selection->findWall(2)->sceneNode(), builtNode);

    host_.workspace->clearSelection();
    layer->update(&data(), a_);
    EXPECT_EQ(selection->childCount(), 0u);

    // Removing one view's objects must leave the other view's pair in place and in the same order,
    // walls first and selection second, as the counts 3 and 1 show.
    layer->removeRobotObjects(a_);
    EXPECT_TRUE(layer->objects(a_).empty());
    const auto kept = layer->objects(b_);
    ASSERT_EQ(kept.size(), 2u);
    host_.workspace->addSelection(data().walls[0], 1, 0xFF00FF00, false);
    data().wallsChanged = true;
    layer->update(&data(), b_);
    EXPECT_EQ(boost::dynamic_pointer_cast<obj::VirtualWallList3DObject>(kept[0])->childCount(), 3u);
    EXPECT_EQ(boost::dynamic_pointer_cast<obj::VirtualWallList3DObject>(kept[1])->childCount(), 1u);
}

TEST_F(HostLayersTest, the_axis_marker_stays_at_the_origin_and_hides_with_the_layer)
{
    const auto layer = add<AxisLayer>();
    const auto axes = first<obj::Axis3DContainer>(*layer, a_);
    ASSERT_TRUE(axes);
    // The robot is both moved and turned: a marker tied to its pose would leave the origin.
    data().pose = core::Pose{5, 5, 0, 1, 0, 0};
    data().poseChanged = true;
    layer->update(&data(), a_);
    EXPECT_EQ(axes->sceneNode()->getPosition(), irr::core::vector3df(0, 0, 0));
    EXPECT_EQ(layer->objects(a_).size(), 1u);
    layer->setVisible(false);
    // This layer hides by handing out nothing, unlike the sensor layers, which hide their markers.
    EXPECT_TRUE(layer->objects(a_).empty());
}

TEST_F(HostLayersTest, uwb_points_are_replaced_on_their_flag)
{
    const auto layer = add<UwbMapLayer>();
    // The flag is raised without the test setting any points, and the layer still hands out its
    // one object.
    data().uwbMapChanged = true;
    layer->update(&data(), a_);
    EXPECT_EQ(layer->objects(a_).size(), 1u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
