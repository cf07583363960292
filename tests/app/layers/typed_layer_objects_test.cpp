/*
 * Drives layer objects through their host interfaces and checks what arrives in the 3D objects
 * behind them. A test asks the shared manager for a layer object, casts its object3D() to the
 * concrete scene class, calls setters on the interface and then reads mesh buffers, node scales or
 * child counts. No frame is rendered: the geometry is inspected directly after each setter, so the
 * tests also fix which setters take effect at once and which wait for the next data.
 */
#include "layers/layer_manager_service.h"

#include "host_api/layers/i_laser_area_layer_object.h"
#include "host_api/layers/i_line_layer_object.h"
#include "host_api/layers/i_point_layer_object.h"
#include "host_api/layers/i_robot_layer_object.h"
#include "host_api/layers/i_trace_layer_object.h"
#include "scene/objects/arrow_list3d_object.h"
#include "scene/objects/home_dock_list3d_object.h"
#include "scene/objects/laser_frame3d_object.h"
#include "scene/objects/laser_frame_scene_node.h"
#include "scene/objects/line3d_object.h"
#include "scene/objects/marker_map3d_object.h"
#include "scene/objects/model3d_object.h"
#include "scene/objects/path3d_object.h"
#include "scene/objects/rect_area3d_object.h"
#include "scene/objects/rect_area_map3d_object.h"
#include "scene/objects/robot3d_object.h"
#include "scene/objects/sharp_arrow3d_object.h"
#include "scene/objects/slam_map3d_object.h"
#include "scene/objects/sparse_gird_map3d_object.h"
#include "scene/objects/trace3d_object.h"
#include "scene/objects/virtual_wall3d_object.h"
#include "scene/objects/virtual_wall_list3d_object.h"
#include "app/scene/objects/mesh_checks.h"
#include "support/app/null_view.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>
#include <irrlicht/irrlicht.h>

#include <functional>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace obj = robot_platforms::kairon::gui::obj;
using features::system_resource::LaserPoint;

// The result shares ownership with the layer object. If the 3D object is of another class the cast
// yields an empty pointer, so the requested type has to match the factory that was called.
template <class Object>
boost::shared_ptr<Object> objectAs(const boost::shared_ptr<ILayerObject>& layerObject)
{
    return boost::dynamic_pointer_cast<Object>(layerObject->object3D());
}

// Both casts are unchecked. The node must be a mesh scene node whose first buffer holds at least
// one vertex in the S3DVertex layout; on an emptied mesh there would be nothing to read.
irr::u32 firstVertexColour(irr::scene::ISceneNode* node)
{
    irr::scene::IMeshBuffer* buffer = static_cast<irr::scene::IMeshSceneNode*>(node)->getMesh()->getMeshBuffer(0);
    return static_cast<const irr::video::S3DVertex*>(buffer->getVertices())[0].Color.color;
}

// Three indices make one triangle. A mesh without buffers counts as zero, because asking it for
// buffer 0 would be invalid.
irr::u32 fanTriangles(const obj::LaserFrame3DObject& laser)
{
    irr::scene::IMesh* mesh = laser.laserNode()->getMesh();
    return mesh->getMeshBufferCount() ? mesh->getMeshBuffer(0)->getIndexCount() / 3 : 0;
}

class TypedLayerObjects : public ::testing::Test {
protected:
    const boost::shared_ptr<LayerManagerService> manager_ = LayerManagerService::create();
    NullView view_;
    // Initialised from view_, so it must stay declared after it: members are constructed in
    // declaration order, whatever order an initialiser list might suggest.
    ILayerObject::FrontEnd* const frontEnd_ = view_.frontEnd();
};

TEST_F(TypedLayerObjects, every_factory_makes_a_new_unattached_object_of_its_kind_for_the_view)
{
    struct Slot {
        std::string name;
        std::function<boost::shared_ptr<ILayerObject>()> make;
        std::function<bool(const ILayerObject::Object3DPtr&)> isKind;
    };
    // The argument is a typed null pointer that serves only to carry the class into the generic
    // lambda; remove_pointer_t turns it back into the class, and the pointer is never
    // dereferenced.
    auto kind = [](auto* tag) {
        return [](const ILayerObject::Object3DPtr& object) {
            return boost::dynamic_pointer_cast<std::remove_pointer_t<decltype(tag)>>(object) != nullptr;
        };
    };
    const std::vector<Slot> slotNumbers{
        {"points", [&] { return manager_->createPoint3DObject(frontEnd_, 0xFF0000FF, 0.1f, 0.2f); },
         kind(static_cast<obj::Path3DObject*>(nullptr))},
        {"lines", [&] { return manager_->createLine3DObject(frontEnd_, 0xFF0000FF, 0.1f, 0.2f); },
         kind(static_cast<obj::Line3DObject*>(nullptr))},
        {"walls", [&] { return manager_->createStyleLineObject(frontEnd_, 0xFF0000FF, 0.1f, 0.2f); },
         kind(static_cast<obj::VirtualWallList3DObject*>(nullptr))},
        {"laser", [&] { return manager_->createLaserAreaObject(frontEnd_, 0xFF0000FF); },
         kind(static_cast<obj::LaserFrame3DObject*>(nullptr))},
        {"trace", [&] { return manager_->createTrace3DObject(frontEnd_, 0xFF0000FF, 0.1f, 0.2f); },
         kind(static_cast<obj::Trace3DObject*>(nullptr))},
        {"robot", [&] { return manager_->createRobotLayerObject(frontEnd_); },
         kind(static_cast<obj::Robot3DObject*>(nullptr))},
        {"map", [&] { return manager_->createMapLayerObject(frontEnd_, MapDisplayOptions{}, 0.1f); },
         kind(static_cast<obj::SLAMMap3DObject*>(nullptr))},
        {"sparse", [&] { return manager_->createSparseGridMapObject(frontEnd_, SparseGridStyle{}, 0.1f); },
         kind(static_cast<obj::SparseGirdMap3DObject*>(nullptr))},
        {"model", [&] { return manager_->createCustomizedModelObject(frontEnd_, ""); },
         kind(static_cast<obj::Model3DObject*>(nullptr))},
        {"docks", [&] { return manager_->createHomeDocksObject(frontEnd_); },
         kind(static_cast<obj::HomeDockList3DObject*>(nullptr))},
        {"markers", [&] { return manager_->createMarkerMapObject(frontEnd_, 0xAA0000FF, 1, 0.2f); },
         kind(static_cast<obj::MarkerMap3DObject*>(nullptr))},
        {"areas", [&] { return manager_->createRectangleAreaMapObject(frontEnd_, RectangleAreaStyle{}); },
         kind(static_cast<obj::RectAreaMap3DObject*>(nullptr))},
        {"arrows", [&] { return manager_->createArrowObject(frontEnd_); },
         kind(static_cast<obj::ArrowList3DObject*>(nullptr))},
    };
    for (const Slot& slot : slotNumbers) {
        SCOPED_TRACE(slot.name);
        boost::shared_ptr<ILayerObject> first = slot.make();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->frontEnd(), frontEnd_);
        EXPECT_TRUE(slot.isKind(first->object3D()));
        // The first object is still held while the second is made, so the two cannot share an
        // address by reuse and different pointers really mean different objects.
        EXPECT_NE(slot.make()->object3D(), first->object3D());
        // A weak pointer, since a shared one would keep the object alive and defeat the expiry
        // check below.
        const boost::weak_ptr<obj::Object3DBase> model = first->object3D();
        irr::scene::ISceneNode* node = first->object3D()->sceneNode();
        // An object may have no scene node yet; that counts as unattached too, hence the null test
        // before asking for a parent.
        EXPECT_EQ(node ? node->getParent() : nullptr, nullptr)
            << "not put into any scene";
        // This drops the test's last strong reference, so a pointer kept by the manager or the
        // front end would show up as a model that has not expired.
        first.reset();
        EXPECT_TRUE(model.expired()) << "nobody keeps it once the caller drops it";
    }
}

TEST_F(TypedLayerObjects, the_factories_apply_colour_and_sizes)
{
    const auto points = manager_->createPoint3DObject(frontEnd_, 0xFF123456, 0.1f, 0.2f);
    EXPECT_EQ(objectAs<obj::Path3DObject>(points)->color(), 0xFF123456u);
    const auto laser = manager_->createLaserAreaObject(frontEnd_, 0x00FF0000);
    EXPECT_EQ(objectAs<obj::LaserFrame3DObject>(laser)->color(), 0x00FF0000u);
    // The plain line keeps its minimum sizes; the wall object takes them as given.
    const auto lines = manager_->createLine3DObject(frontEnd_, 0xFF000000, 0.01f, 0.005f);
    // Asked for 0.01 wide and 0.005 high, the line is raised to 0.02 and 0.01. The trace below
    // shares the height floor, while its width of 0.3 is already large enough to pass unchanged.
    EXPECT_FLOAT_EQ(objectAs<obj::Line3DObject>(lines)->width(), 0.02f);
    EXPECT_FLOAT_EQ(objectAs<obj::Line3DObject>(lines)->height(), 0.01f);
    const auto trace = manager_->createTrace3DObject(frontEnd_, 0xFF000000, 0.3f, 0.005f);
    EXPECT_FLOAT_EQ(objectAs<obj::Trace3DObject>(trace)->width(), 0.3f);
    EXPECT_FLOAT_EQ(objectAs<obj::Trace3DObject>(trace)->height(), 0.01f);
}

TEST_F(TypedLayerObjects, dots_recolour_at_once_and_stand_on_the_ground)
{
    const auto points = manager_->createPoint3DObject(frontEnd_, 0xFF00FF00, 0.03f, 0.04f);
    const auto path = objectAs<obj::Path3DObject>(points);
    points->setLocations({{1, 2, 5}, {3, 4, -1}});
    // Replaces the two dots set just before instead of adding to them, which is why exactly one is
    // expected. Plain points carry no height, so z must come out as 0.
    points->setPoints({{1.5f, 2.5f}});
    ASSERT_EQ(path->dotsNode()->points()->size(), 1u);
    EXPECT_EQ(path->dotsNode()->points()->front().z, 0.0);
    EXPECT_FLOAT_EQ(path->dotsNode()->points()->front().x, 1.5f);
    points->setColor(0xFF0000FF);
    // One dot is still present at this stage, so there is a vertex to read, and its colour has
    // changed without a further setPoints call.
    EXPECT_EQ(firstVertexColour(path->dotsNode()), 0xFF0000FFu);
    points->setPoints({});
    EXPECT_TRUE(path->dotsNode()->points()->empty());
}

TEST_F(TypedLayerObjects, a_line_recolours_only_at_the_next_set_lines)
{
    const auto lines = manager_->createLine3DObject(frontEnd_, 0xFFFF0000, 0.05f, 0.05f);
    // The reference stays valid because lines owns the object, and it is read again after each
    // setLines. It therefore relies on the object refilling the same buffer rather than swapping
    // in a new one.
    const irr::scene::IMeshBuffer& drawn = objectAs<obj::Line3DObject>(lines)->drawn();
    lines->setLines({core::Line{0, 0, 1, 0, 1}});
    ASSERT_EQ(drawn.getVertexCount(), 2 * obj::test::boxVertices) << "a box and its start marker";
    lines->setColor(0xFF00FF00);
    // The colour is stored in each vertex when the geometry is built, so the box already drawn
    // stays red until setLines builds it again.
    EXPECT_EQ(obj::test::vertexAt(drawn, 0).Color.color, 0xFFFF0000u);
    lines->setLines({core::Line{0, 0, 1, 0, 1}});
    ASSERT_EQ(drawn.getVertexCount(), 2 * obj::test::boxVertices);
    EXPECT_EQ(obj::test::vertexAt(drawn, 0).Color.color, 0xFF00FF00u);
}

TEST_F(TypedLayerObjects, walls_without_an_id_are_numbered_again_per_call)
{
    const auto walls = manager_->createStyleLineObject(frontEnd_, 0xFF000000, 0.05f, 0.1f);
    const auto list = objectAs<obj::VirtualWallList3DObject>(walls);
    // The last value is the id, and 0 stands for none. The first line gets firstGeneratedId, the
    // second keeps its own 9, and the third gets firstGeneratedId + 1.
    const std::vector<core::Line> lines{{0, 0, 1, 0, 0}, {3, 0, 4, 0, 9}, {5, 0, 6, 0, 0}};
    // The second pass must give the same result as the first. If numbering went on,
    // firstGeneratedId + 2 would exist; if old walls stayed, there would be more than three
    // children.
    for (int call = 0; call < 2; ++call) {
        walls->setLines(lines);
        EXPECT_EQ(list->childCount(), 3u);
        EXPECT_TRUE(list->findWall(obj::VirtualWallList3DObject::firstGeneratedId));
        EXPECT_TRUE(list->findWall(obj::VirtualWallList3DObject::firstGeneratedId + 1));
        EXPECT_FALSE(list->findWall(obj::VirtualWallList3DObject::firstGeneratedId + 2));
        EXPECT_TRUE(list->findWall(9));
    }
}

TEST_F(TypedLayerObjects, a_trace_needs_two_points_and_an_empty_list_removes_all)
{
    const auto traces = manager_->createTrace3DObject(frontEnd_, 0xFF000000, 0.05f, 0.05f);
    const irr::scene::IMeshBuffer& drawn = objectAs<obj::Trace3DObject>(traces)->drawn();
    // The setters take shared pointers to point lists, so this wraps a braced list into one.
    auto trace = [](std::vector<core::Location> points) {
        return boost::make_shared<std::vector<core::Location>>(std::move(points));
    };
    traces->setTrace(trace({{0, 0, 0}}));
    EXPECT_EQ(drawn.getIndexCount(), 0u);
    traces->setTrace(trace({{0, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(drawn.getVertexCount(), obj::test::boxVertices) << "one box, no joint";
    // Two separate traces give two boxes. Were they joined into one run of points, a third box
    // would bridge the gap from x = 1 to x = 5.
    traces->setTraces({trace({{0, 0, 0}, {1, 0, 0}}), trace({{5, 0, 0}, {6, 0, 0}})});
    EXPECT_EQ(drawn.getVertexCount(), 2 * obj::test::boxVertices);
    traces->setTraces({});
    EXPECT_EQ(drawn.getIndexCount(), 0u);
}

TEST_F(TypedLayerObjects, the_laser_fan_is_emptied_when_hidden)
{
    const auto laser = manager_->createLaserAreaObject(frontEnd_, 0x00FF0000);
    const auto fan = objectAs<obj::LaserFrame3DObject>(laser);
    laser->setScan({{1, 0, true}});
    EXPECT_EQ(fanTriangles(*fan), 0u);
    // Three of the four points have their flag set and the fan has two triangles, one fewer than
    // the flagged points. The single point above gives none by the same count.
    const std::vector<LaserPoint> scan{{1, 0, true}, {1, 0.5f, false}, {1, 1, true}, {1, 1.5f, true}};
    laser->setScan(scan);
    EXPECT_EQ(fanTriangles(*fan), 2u);
    // The triangle count comes from the mesh and not from the node's visibility, so zero here
    // means that hiding drops the geometry itself. Showing the node again does not bring the old
    // scan back.
    laser->setVisible(false);
    EXPECT_EQ(fanTriangles(*fan), 0u);
    laser->setVisible(true);
    EXPECT_EQ(fanTriangles(*fan), 0u) << "empty until the next scan";
    EXPECT_TRUE(fan->sceneNode()->isVisible());
    laser->setScan(scan);
    EXPECT_EQ(fanTriangles(*fan), 2u);
}

TEST_F(TypedLayerObjects, the_robot_model_floors_its_diameter_and_keeps_two_front_areas)
{
    const auto robot = manager_->createRobotLayerObject(frontEnd_);
    const auto model = objectAs<obj::Robot3DObject>(robot);
    // Before any diameter the footprint is in true size and nothing divides by zero.
    robot->setFootprint(RectSize{0.6f, 0.4f});
    ASSERT_TRUE(model->footprintArea());
    // Copied by value: Irrlicht's getScale returns a reference into the node, and a reference
    // would be compared with itself after the rescale.
    const irr::core::vector3df before = model->footprintArea()->sceneNode()->getScale();
    robot->setDiameter(0.5f);
    EXPECT_NE(model->sceneNode()->getScale().X, 1.0f) << "the whole model rescales";
    // A node's scale is relative to its parent. An unchanged value here means the footprint
    // follows the model's scale and must not be corrected a second time.
    EXPECT_EQ(model->footprintArea()->sceneNode()->getScale(), before) << "the footprint scales with it";
    // Zero and negative diameters end at 0.36; they neither keep the 0.5 set before nor reach the
    // scale as given.
    for (float diameter : {0.0f, -1.0f}) {
        robot->setDiameter(diameter);
        EXPECT_FLOAT_EQ(model->size(), 0.36f) << diameter;
    }
    // The second footprint has to replace the first: three children include one footprint, and a
    // leftover would make four.
    robot->setFootprint(RectSize{1, 1});
    EXPECT_EQ(model->childCount(), 3u) << "never two footprints";
    robot->setFootprint(boost::none);
    EXPECT_FALSE(model->footprintArea());

    // Four sizes go in, but only two zones may come out. Removing the footprint left two children,
    // and two zones bring the count to four.
    robot->setFrontAreas(std::vector<RectSize>{{0, 0}, {0.5f, 0.3f}, {0.8f, 0.4f}, {1, 0.5f}});
    EXPECT_TRUE(model->zone(0) && model->zone(1));
    EXPECT_EQ(model->childCount(), 4u);
    robot->setFrontAreas(boost::none);
    EXPECT_FALSE(model->zone(0) || model->zone(1));

    robot->setDiscColor(0x66112233);
    EXPECT_EQ(model->discColor(), 0x66112233u);
    robot->setBodyColor(0x00FF0000);
    EXPECT_EQ(model->arrow()->color(), 0x00FF0000u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
