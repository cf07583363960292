/*
 * Builds a flag and a flat arrow on a null engine and reads their meshes back, so geometry, vertex
 * colours and material flags are checked without a window. Each test takes the mesh from the
 * object's scene node.
 */
#include "scene/objects/flag3d_object.h"
#include "scene/objects/flat_arrow3d_object.h"

#include "app/scene/objects/mesh_checks.h"
#include "support/app/null_engine.h"

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using pilotdeck::test::NullEngine;
using test::expectNear;

TEST(Flag3DObject, a_white_pole_with_a_pennant_in_the_given_colour)
{
    NullEngine engine;
    Flag3DObject flag(&engine, irr::video::SColor(0xFF20C040));
    // This pointer is read again after setColor, so recolouring has to change the vertices of the
    // same mesh.
    irr::scene::IMesh* mesh = test::meshOf(flag.sceneNode());
    ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
    EXPECT_TRUE(test::allVerticesHave(mesh->getMeshBuffer(0), 0xFFFFFFFF));
    EXPECT_TRUE(test::allVerticesHave(mesh->getMeshBuffer(1), 0xFF20C040));
    EXPECT_FALSE(mesh->getMeshBuffer(1)->getMaterial().Lighting);
    EXPECT_FALSE(mesh->getMeshBuffer(1)->getMaterial().BackfaceCulling);
    const irr::core::aabbox3df box = flag.sceneNode()->getBoundingBox();
    EXPECT_LE(box.MinEdge.Y, 0);
    EXPECT_GE(box.MaxEdge.Y, 1);
    EXPECT_LE(box.MinEdge.X, 0);
    EXPECT_GE(box.MaxEdge.X, 0.5f);
    flag.setColor(irr::video::SColor(0x80102030));
    EXPECT_EQ(flag.color().color, 0x80102030u);
    EXPECT_TRUE(test::allVerticesHave(mesh->getMeshBuffer(1), 0x80102030));
    // The pole is buffer 0 and must stay white: setColor may touch buffer 1 only.
    EXPECT_TRUE(test::allVerticesHave(mesh->getMeshBuffer(0), 0xFFFFFFFF));
    EXPECT_EQ(flag.sceneNode()->getParent(), nullptr);
}

TEST(FlatArrow3DObject, a_lit_dart_on_the_ground_along_its_heading)
{
    NullEngine engine;
    FlatArrow3DObject arrow(&engine, irr::video::SColor(0xFFFFA000));
    irr::scene::IMeshBuffer* buffer = test::meshOf(arrow.sceneNode())->getMeshBuffer(0);
    EXPECT_EQ(buffer->getVertexCount(), 4u);
    // Six indices over four vertices make two triangles that share vertices.
    EXPECT_EQ(buffer->getIndexCount(), 6u);
    EXPECT_TRUE(test::allVerticesHave(buffer, 0xFFFFA000));
    EXPECT_TRUE(buffer->getMaterial().Lighting);
    EXPECT_FALSE(buffer->getMaterial().BackfaceCulling);
    const irr::core::aabbox3df box = arrow.sceneNode()->getBoundingBox();
    // Both Y bounds are 0, so the arrow has no thickness; it reaches 0.8 ahead of its origin and
    // 0.2 behind.
    expectNear(box.MinEdge, {-0.2f, 0, -0.5f});
    expectNear(box.MaxEdge, {0.8f, 0, 0.5f});
    arrow.setRotation(core::Rotation{1.5707963267948966, 0, 0});
    // Map y becomes engine Z, so a counter-clockwise yaw of pi/2 is a turn of -90 degrees about
    // engine Y.
    expectNear(arrow.sceneNode()->getRotation(), {0, -90, 0}, 1e-4);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
