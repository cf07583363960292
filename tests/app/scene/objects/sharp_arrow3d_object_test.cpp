/*
 * Builds arrow scene objects on a null engine and reads their Irrlicht meshes back through the
 * scene node. Buffer 0 of each mesh is the solid body and buffer 1 the wireframe over it.
 * Positions, normals and material flags are checked first; then each arrow is recoloured, which
 * must reach the body's vertices and leave the wireframe grey.
 */
#include "scene/objects/sharp_arrow3d_object.h"
#include "scene/objects/sharp_arrow_ii3d_object.h"

#include "app/scene/objects/mesh_checks.h"
#include "support/app/null_engine.h"

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using pilotdeck::test::NullEngine;
using test::meshOf;
using test::vertexAt;

// Takes the first corner's normal for the whole face. That works because no vertex is shared:
// triangle 2, for example, owns vertices 6 to 8.
irr::core::vector3df normalOf(irr::scene::IMeshBuffer* buffer, int triangle)
{
    return vertexAt(buffer, static_cast<irr::u32>(3 * triangle)).Normal;
}

TEST(SharpArrow3DObject, builds_eight_flat_shaded_faces_under_a_grey_wireframe)
{
    NullEngine engine;
    SharpArrow3DObject arrow(&engine, SharpArrowShape{0x00FF0000, 0.15f, 0.5f, 0.2f, 0.1f, 0.3f});
    irr::scene::IMesh* mesh = meshOf(arrow.sceneNode());
    ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
    irr::scene::IMeshBuffer* body = mesh->getMeshBuffer(0);
    irr::scene::IMeshBuffer* wire = mesh->getMeshBuffer(1);
    // Eight faces of three corners each. A vertex shared between faces could hold only one normal,
    // and the faces would no longer look flat.
    ASSERT_EQ(body->getVertexCount(), 24u);
    EXPECT_EQ(body->getIndexCount(), 24u);
    for (irr::u32 i = 0; i < 24; ++i)
        EXPECT_EQ(body->getIndices()[i], i);
    // Triangle 1: U, T, W1.
    test::expectNear(vertexAt(body, 0).Pos, {0, 0.15f, 0});
    // The shape's numbers come back as coordinates: 0.15 is the height of the apex, 0.5 the x of
    // the tip, 0.2 the distance of the notch behind the origin, and 0.1 and 0.3 place the wing.
    test::expectNear(vertexAt(body, 1).Pos, {0.5f, 0, 0});
    test::expectNear(vertexAt(body, 2).Pos, {-0.1f, 0, -0.3f});
    // Triangle 5 ends at the notch.
    test::expectNear(vertexAt(body, 14).Pos, {-0.2f, 0, 0});
    EXPECT_GT(normalOf(body, 0).Y, 0);
    EXPECT_GT(normalOf(body, 1).Y, 0);
    EXPECT_LT(normalOf(body, 2).Y, 0);
    EXPECT_LT(normalOf(body, 3).Y, 0);
    for (int t = 0; t < 8; ++t)
        EXPECT_NEAR(normalOf(body, t).getLength(), 1, 1e-5) << t;
    EXPECT_TRUE(body->getMaterial().Lighting);
    EXPECT_FALSE(body->getMaterial().Wireframe);
    EXPECT_TRUE(wire->getMaterial().Wireframe);
    EXPECT_FALSE(wire->getMaterial().Lighting);
    EXPECT_EQ(wire->getVertexCount(), 24u);
    EXPECT_TRUE(test::allVerticesHave(wire, 0x00CCCCCC));
    EXPECT_EQ(arrow.sceneNode()->getParent(), nullptr);

    arrow.setColor(0xFF123456);
    EXPECT_EQ(arrow.color(), 0xFF123456u);
    EXPECT_TRUE(test::allVerticesHave(body, 0xFF123456));
    EXPECT_TRUE(test::allVerticesHave(wire, 0x00CCCCCC));
}

TEST(SharpArrowII3DObject, has_no_notch_upright_side_faces_and_an_unlit_body)
{
    NullEngine engine;
    SharpArrowII3DObject pin(&engine, 0x00FF0000);
    // An ordinary arrow with notch depth 0 serves as the reference, so its five sizes pin down the
    // fixed dimensions of the other class.
    SharpArrow3DObject notchless(&engine, SharpArrowShape{0x00FF0000, 0.3f, 1.0f, 0, 0.2f, 0.6f});
    irr::scene::IMeshBuffer* body = meshOf(pin.sceneNode())->getMeshBuffer(0);
    irr::scene::IMeshBuffer* same = meshOf(notchless.sceneNode())->getMeshBuffer(0);
    for (irr::u32 i = 0; i < 24; ++i)
        test::expectNear(vertexAt(body, i).Pos, vertexAt(same, i).Pos);
    // With depth 0 the notch lies straight below the apex. A face through both has a vertical
    // edge, so its normal has no Y part.
    for (int t = 4; t < 8; ++t)
        EXPECT_NEAR(normalOf(body, t).Y, 0, 1e-6) << t;
    EXPECT_FALSE(body->getMaterial().Lighting);

    pin.setColor(0xFF9B03FC);
    EXPECT_EQ(pin.color(), 0xFF9B03FCu);
    EXPECT_TRUE(test::allVerticesHave(body, 0xFF9B03FC));
    EXPECT_TRUE(test::allVerticesHave(meshOf(pin.sceneNode())->getMeshBuffer(1), 0x00CCCCCC));
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
