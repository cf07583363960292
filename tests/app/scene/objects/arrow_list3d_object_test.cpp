/*
 * Checks the arrow node and the two containers built from it, the pose list and the axis cross, on
 * an engine without a window. Map coordinates are laid onto the engine's axes, with map y becoming
 * Z and height becoming Y. Directions are tested by turning the node's up axis with its rotation,
 * so most checks do not depend on which angles produce them.
 */
#include "scene/objects/arrow_list3d_object.h"
#include "scene/objects/axis3d_container.h"

#include "app/scene/objects/mesh_checks.h"
#include "scene/objects/arrow3d_object.h"
#include "scene/objects/arrow_scene_node.h"
#include "support/app/null_engine.h"

#include <boost/pointer_cast.hpp>

#include <irrlicht/CMeshBuffer.h>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using pilotdeck::test::NullEngine;
using test::expectNear;

using test::pi;

// Where the node's local +Y (the arrow's direction) points in its parent.
irr::core::vector3df direction(irr::scene::ISceneNode* node)
{
    // The arrow is modelled along +Y, so applying the node's rotation to that vector gives its
    // direction.
    irr::core::vector3df up(0, 1, 0);
    irr::core::matrix4 rotation;
    rotation.setRotationDegrees(node->getRotation());
    rotation.rotateVect(up);
    return up;
}

irr::video::SColor colourOf(const boost::shared_ptr<Object3DBase>& child)
{
    // The cast yields null for any other kind of object, so this may be used only on arrow
    // children.
    return boost::dynamic_pointer_cast<Arrow3DObject>(child)->color();
}

TEST(ArrowSceneNode, is_the_lit_one_metre_arrow_along_its_up_axis)
{
    NullEngine engine;
    Arrow3DObject arrow(&engine, irr::video::SColor(0xFF00FF00));
    auto* node = static_cast<ArrowSceneNode*>(arrow.sceneNode());
    const irr::core::aabbox3df box = node->getBoundingBox();
    EXPECT_NEAR(box.MinEdge.Y, 0, 1e-5);
    EXPECT_NEAR(box.MaxEdge.Y, 1, 1e-5);
    EXPECT_NEAR(box.MaxEdge.X, 0.06, 1e-3);
    ASSERT_EQ(node->getMaterialCount(), 2u);
    EXPECT_TRUE(node->getMaterial(0).Lighting);
    // The arrow consists of two buffers, and a colour has to reach the vertices of both.
    for (irr::u32 i = 0; i < 2; ++i)
        EXPECT_TRUE(test::allVerticesHave(node->getMesh()->getMeshBuffer(i), 0xFF00FF00));
    EXPECT_EQ(node->addShadowVolumeSceneNode(), nullptr);
    EXPECT_FALSE(node->isReadOnlyMaterials());
    node->setPosition({1, 2, 3});
    // Cloned without a parent, so the test holds the only reference and has to drop it.
    irr::scene::ISceneNode* clone = node->clone(nullptr, nullptr);
    EXPECT_EQ(clone->getType(), node->getType());
    expectNear(clone->getPosition(), {1, 2, 3});
    // The clone has a mesh of its own, so recolouring one arrow's vertices need not affect the
    // other.
    EXPECT_NE(static_cast<ArrowSceneNode*>(clone)->getMesh(), node->getMesh());
    clone->drop();

    // Buffers of other vertex types keep their colours.
    auto* mesh = static_cast<irr::scene::SMesh*>(node->getMesh());
    auto* tangents = new irr::scene::SMeshBufferTangents;
    tangents->Vertices.push_back(irr::video::S3DVertexTangents(0, 0, 0, 0, 0, 0, irr::video::SColor(0xFF000000)));
    mesh->addMeshBuffer(tangents);
    // The mesh took its own reference when the buffer was added; dropping this one leaves the mesh
    // as owner, and the pointer stays usable while the mesh lives.
    tangents->drop();
    arrow.setColor(irr::video::SColor(0xFF0000FF));
    EXPECT_EQ(tangents->Vertices[0].Color.color, 0xFF000000u);
    EXPECT_TRUE(test::allVerticesHave(mesh->getMeshBuffer(0), 0xFF0000FF));
    EXPECT_EQ(arrow.color().color, 0xFF0000FFu);
}

TEST(ArrowList3DObject, lays_one_arrow_per_pose_on_the_ground_along_its_heading)
{
    struct Case {
        const char* label;
        core::Pose pose;
        irr::core::vector3df position;
        irr::core::vector3df direction;
    } const cases[] = {
        {"along x", {1, 2, 5, 0, 0, 0}, {1, 0, 2}, {1, 0, 0}},
        {"along y", {0, 0, 0, pi / 2, 0, 0}, {0, 0, 0}, {0, 0, 1}},
        {"backwards", {-3, 1, 0, pi, 0, 0}, {-3, 0, 1}, {-1, 0, 0}},
    };
    NullEngine engine;
    ArrowList3DObject list(&engine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each call replaces the earlier arrows, so the count stays at 1 throughout the loop.
        list.setArrows({c.pose});
        ASSERT_EQ(list.childCount(), 1u);
        irr::scene::ISceneNode* node = list.children()[0]->sceneNode();
        expectNear(node->getPosition(), c.position);
        expectNear(direction(node), c.direction);
        expectNear(node->getScale(), {0.5f, 0.5f, 0.5f});
        EXPECT_TRUE(node->isVisible());
    }
    // The list still holds the backwards arrow. Its X angle is 0 and a heading of 0 gives 180. X
    // turns first, taking up to down, then 90 about Z lays it along +X; without the X turn it ends
    // up along -X.
    expectNear(list.children()[0]->sceneNode()->getRotation(), {0, 0, 90}, 1e-4);
    list.setArrows({cases[0].pose});
    expectNear(list.children()[0]->sceneNode()->getRotation(), {180, 0, 90}, 1e-4);

    // Settings wait for the next setArrows.
    list.setColor(irr::video::SColor(0xFF00FF00));
    list.setVisible(false);
    list.setArrowScale(0.1f, 0.2f, 2);
    // The existing arrow keeps the default colour, red with alpha 0.
    EXPECT_EQ(colourOf(list.children()[0]).color, 0x00FF0000u);
    EXPECT_TRUE(list.children()[0]->isVisible());
    EXPECT_TRUE(list.isVisible());
    list.setArrows({cases[0].pose, cases[1].pose});
    ASSERT_EQ(list.childCount(), 2u);
    for (const auto& child : list.children()) {
        EXPECT_EQ(colourOf(child).color, 0xFF00FF00u);
        EXPECT_FALSE(child->isVisible());
        // The third scale argument is the length and goes to the node's Y, the arrow's own axis:
        // (0.1, 0.2, 2) becomes (0.1, 2, 0.2).
        expectNear(child->sceneNode()->getScale(), {0.1f, 2, 0.2f});
    }
    list.setArrows({});
    EXPECT_EQ(list.childCount(), 0u);
}

TEST(Axis3DContainer, points_red_green_and_blue_along_x_y_and_z)
{
    NullEngine engine;
    Axis3DContainer axes(&engine);
    ASSERT_EQ(axes.childCount(), 3u);
    const irr::u32 colours[] = {0x00FF0000, 0x0000FF00, 0x000000FF};
    // The map's y axis is the engine's Z and the map's z axis its Y, so the second and third
    // directions look swapped.
    const irr::core::vector3df directions[] = {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(colourOf(axes.children()[i]).color, colours[i]);
        expectNear(direction(axes.children()[i]->sceneNode()), directions[i]);
    }
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
