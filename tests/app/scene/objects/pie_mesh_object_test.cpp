/*
 * Checks the geometry and draw state of the flat pie and ring meshes, the cylinder, and the mesh
 * node under the flat shapes. Each test builds an object on a null engine and reads vertices,
 * indices and materials straight from the mesh buffer, so nothing is drawn. Angles run from engine
 * X towards engine Z, with Y up. Pies and rings are recoloured or scaled in place, while the
 * cylinder gets a new mesh on a change, so a mesh pointer taken from it earlier must be held or
 * fetched again.
 */
#include "scene/objects/cylinder3d_object.h"
#include "scene/objects/pie_mesh_object.h"
#include "scene/objects/ring_mesh_object.h"

#include "scene/objects/object3d_container.h"
#include "support/app/null_engine.h"
#include "app/scene/objects/mesh_checks.h"

#include <cmath>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using pilotdeck::test::NullEngine;
using test::expectNear;
using test::pi;
using test::vertexAt;

// The buffer still belongs to the node's mesh. No reference is taken, so the result is good only
// while that mesh lives.
irr::scene::IMeshBuffer* bufferOf(irr::scene::NrvnMeshSceneNode* node)
{
    return node->getMesh()->getMeshBuffer(0);
}

// One set of options with the mesh it must give. A fan of n segments has a centre and n + 1 rim
// points, so 4 segments make 6 vertices and 4 triangles.
struct PieCase {
    const char* label;
    PieMeshOptions options;
    irr::u32 vertices;
    irr::u32 triangles;
    irr::video::E_MATERIAL_TYPE material;
    irr::s32 pass;
};

TEST(PieMeshObject, fans_have_one_triangle_per_segment_and_translucent_ones_may_force_the_effect_pass)
{
    // Zero segments are raised to one, giving the same 3 vertices as the case before. Pass 32
    // needs both the leading flag and a colour with alpha below 0xFF; either one alone leaves the
    // pass at 0.
    const PieCase cases[] = {
        {"quarter of 4", {true, 1, 0xFF0000FF, 4, 0, pi / 2}, 6, 4, irr::video::EMT_SOLID, 0},
        {"one segment", {true, 1, 0xFF0000FF, 1, 0, pi}, 3, 1, irr::video::EMT_SOLID, 0},
        {"no segment", {true, 1, 0xFF0000FF, 0, 0, pi}, 3, 1, irr::video::EMT_SOLID, 0},
        {"translucent, effect pass", {true, 1, 0x80FF0000, 32, 0, 2 * pi}, 34, 32,
         irr::video::EMT_TRANSPARENT_VERTEX_ALPHA, 32},
        {"translucent, by material", {false, 1, 0x80FF0000, 32, 0, 2 * pi}, 34, 32,
         irr::video::EMT_TRANSPARENT_VERTEX_ALPHA, 0},
        {"opaque ignores the pass", {true, 1, 0xFF00FF00, 8, 0, 2 * pi}, 10, 8, irr::video::EMT_SOLID, 0},
    };
    NullEngine engine;
    for (const PieCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto pie = PieMeshObject::create(&engine, c.options);
        irr::scene::IMeshBuffer* buffer = bufferOf(pie->meshNode());
        EXPECT_EQ(pie->sceneNode(), pie->meshNode());
        EXPECT_EQ(pie->sceneNode()->getParent(), nullptr);
        EXPECT_EQ(buffer->getVertexCount(), c.vertices);
        EXPECT_EQ(buffer->getIndexCount(), 3 * c.triangles);
        EXPECT_EQ(buffer->getMaterial().MaterialType, c.material);
        EXPECT_FALSE(buffer->getMaterial().Lighting);
        EXPECT_FALSE(buffer->getMaterial().BackfaceCulling);
        EXPECT_EQ(pie->meshNode()->forcedRenderPass, c.pass);
        // The first triangle: centre, the second rim point, the first.
        EXPECT_EQ(buffer->getIndices()[0], 0);
        // The rim points are taken in falling order, which fixes the winding of the triangle.
        EXPECT_EQ(buffer->getIndices()[1], 2);
        EXPECT_EQ(buffer->getIndices()[2], 1);
        // Vertex 1 lies at the start angle and the last vertex at the end angle. For a full circle
        // the two share a position but remain separate vertices, hence 34 for 32 segments.
        expectNear(vertexAt(buffer, 1).Pos, {std::cos(c.options.startAngle), 0, std::sin(c.options.startAngle)});
        expectNear(vertexAt(buffer, c.vertices - 1).Pos,
                   {std::cos(c.options.endAngle), 0, std::sin(c.options.endAngle)});
    }
}

TEST(PieMeshObject, rim_points_divide_the_sweep_evenly_and_recolouring_reaches_the_centre)
{
    NullEngine engine;
    PieMeshObject pie(&engine, {true, 1, 0xFF0000FF, 4, 0, pi / 2});
    irr::scene::IMeshBuffer* buffer = bufferOf(pie.meshNode());
    for (irr::u32 i = 1; i <= 5; ++i) {
        // Four segments have five rim points, so vertex i sits (i - 1) / 4 of the way along the
        // sweep. Vertex 3 is at pi / 4.
        const float angle = static_cast<float>(pi / 2) * static_cast<float>(i - 1) / 4;
        expectNear(vertexAt(buffer, i).Pos, {std::cos(angle), 0, std::sin(angle)});
    }
    expectNear(vertexAt(buffer, 5).Pos, {0, 0, 1});
    pie.setColor(0x4000FF00);
    EXPECT_TRUE(test::allVerticesHave(buffer, 0x4000FF00));
    // The material was chosen from the opaque colour given at construction. Recolouring rewrites
    // the vertices only, so the material stays solid although the new alpha is 0x40.
    EXPECT_EQ(buffer->getMaterial().MaterialType, irr::video::EMT_SOLID);
    // A unit pie scaled by (r, r, 1) in robot axes is a disc of radius r.
    pie.setScale({0.3f, 0.3f, 1});
    // Scale swaps its second and third values on the way to the engine, as positions do, so the
    // disc's thickness axis becomes Y.
    expectNear(pie.sceneNode()->getScale(), {0.3f, 1, 0.3f});
}

TEST(RingMeshObject, strips_have_two_triangles_per_segment_between_the_radii)
{
    NullEngine engine;
    // The two lengths are the inner radius and the width of the band, so the outer radius is 0.5 +
    // 0.2 = 0.7. The 64 segments need 65 pairs of points, or 130 vertices.
    RingMeshObject ring(&engine, {true, 0.5f, 0.2f, 0xAA0000FF, 64, 0, 6.2831855f});
    irr::scene::IMeshBuffer* buffer = bufferOf(ring.meshNode());
    ASSERT_EQ(buffer->getVertexCount(), 130u);
    EXPECT_EQ(buffer->getIndexCount(), 3 * 128u);
    // Each pair stores the inner point first, so even indices lie at 0.5 and odd ones at 0.7.
    for (irr::u32 i = 0; i < 130; ++i)
        EXPECT_NEAR(vertexAt(buffer, i).Pos.getLength(), i % 2 ? 0.7 : 0.5, 1e-5) << i;
    EXPECT_EQ(ring.meshNode()->forcedRenderPass, 32);
    EXPECT_EQ(buffer->getMaterial().MaterialType, irr::video::EMT_TRANSPARENT_VERTEX_ALPHA);
    const irr::u16 second[] = {1, 2, 3};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(buffer->getIndices()[3 + k], second[k]);

    // Unlike a pie, a ring does not raise zero segments to one. It keeps the single starting pair
    // of points and has no triangles.
    RingMeshObject empty(&engine, {true, 0.5f, 0.2f, 0xAA0000FF, 0, 0, 6.2831855f});
    EXPECT_EQ(bufferOf(empty.meshNode())->getVertexCount(), 2u);
    EXPECT_EQ(bufferOf(empty.meshNode())->getIndexCount(), 0u);
}

TEST(Cylinder3DObject, stands_on_its_origin_and_is_rebuilt_on_every_change)
{
    NullEngine engine;
    // The first length is the diameter, so 0.4 puts the box edge at X = 0.2, and the second is the
    // height above the origin.
    Cylinder3DObject cylinder(&engine, 0.4f, 2, 0xFF808080);
    irr::scene::IMesh* first = test::meshOf(cylinder.sceneNode());
    // Held so that the old mesh outlives the rebuild. Otherwise the new mesh could land on the
    // same address and the pointer comparison would mean nothing.
    first->grab();
    const irr::core::aabbox3df box = first->getBoundingBox();
    EXPECT_NEAR(box.MinEdge.Y, 0, 1e-5);
    EXPECT_NEAR(box.MaxEdge.Y, 2, 1e-5);
    EXPECT_NEAR(box.MaxEdge.X, 0.2, 1e-5);
    EXPECT_EQ(cylinder.sceneNode()->getParent(), nullptr);
    cylinder.setSize(1, 1);
    irr::scene::IMesh* second = test::meshOf(cylinder.sceneNode());
    EXPECT_NE(second, first);
    EXPECT_NEAR(second->getBoundingBox().MaxEdge.Y, 1, 1e-5);
    EXPECT_NEAR(second->getBoundingBox().MaxEdge.X, 0.5, 1e-5);
    cylinder.setColor(0xFF102030);
    EXPECT_EQ(cylinder.color(), 0xFF102030u);
    // The mesh is fetched again because the colour change has replaced the one that second points
    // to.
    EXPECT_TRUE(test::allVerticesHave(test::meshOf(cylinder.sceneNode())->getMeshBuffer(0), 0xFF102030));
    first->drop();
}

TEST(NrvnMeshSceneNode, clones_register_by_material_and_no_shadow_is_made)
{
    NullEngine engine;
    // The flag and the translucent colour give this node pass 32, so the clone's 0 below shows
    // that the forced pass is not copied.
    PieMeshObject pie(&engine, {true, 1, 0x80FF0000, 8, 0, pi});
    irr::scene::NrvnMeshSceneNode* node = pie.meshNode();
    EXPECT_EQ(node->addShadowVolumeSceneNode(), nullptr);
    EXPECT_TRUE(node->getChildren().empty());
    EXPECT_EQ(node->getType(), irr::scene::ESNT_MESH);
    auto* clone = static_cast<irr::scene::NrvnMeshSceneNode*>(node->clone(nullptr, nullptr));
    EXPECT_EQ(clone->forcedRenderPass, 0);
    // The clone shares the mesh and does not duplicate it, while its material still carries the
    // transparent type.
    EXPECT_EQ(clone->getMesh(), node->getMesh());
    EXPECT_EQ(clone->getMaterialCount(), 1u);
    EXPECT_EQ(clone->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_VERTEX_ALPHA);
    // Without a parent, the clone's only reference is the caller's, so it has to be dropped here.
    clone->drop();
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
