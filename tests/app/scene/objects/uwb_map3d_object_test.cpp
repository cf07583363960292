/*
 * Follows positioning points from the provider's map to scene objects. A map is turned into plain
 * points by uwbPointsOf, and the map object makes one child per point. Each child holds a symbol
 * followed by a text label, and the tests rely on that order. The circular error decides whether
 * the symbol is a disc or a ring and how large it is.
 */
#include "scene/objects/uwb_map3d_object.h"
#include "scene/objects/uwb_point3d_object.h"
#include "layers/uwb_points.h"

#include "app/scene/objects/mesh_checks.h"
#include "scene/objects/pie_mesh_object.h"
#include "scene/objects/ring_mesh_object.h"
#include "scene/objects/text_by3d_pos_object.h"
#include "support/app/null_engine.h"

#include <boost/pointer_cast.hpp>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using features::location_provider::PointPDF;
using features::location_provider::PointsMap;
using ::vemo::kairon::pilot_deck::uwbPointsOf;
using pilotdeck::test::NullEngine;
using test::expectNear;

PointPDF point(uint32_t id, double x, double y, float cep)
{
    PointPDF p;
    p.id = id;
    // The height of 7 must not show up in the scene: the map test expects the label at 0.3
    // whatever the point's own height is.
    p.location = {x, y, 7};
    p.circular_error_probability = cep;
    return p;
}

TEST(UwbPoint3DObject, small_errors_are_discs_and_large_ones_rings)
{
    // The switch is at 0.5. Below it the error is the disc's radius, but at least 0.05; from 0.5
    // on it is the inner radius of a ring 0.2 wide, so an error of 2 gives a ring from 2 to 2.2.
    struct Case {
        const char* label;
        float cep;
        bool ring;
        float inner;
        float outer;
        irr::u32 vertices;
    } const cases[] = {
        {"below the smallest", 0.01f, false, 0, 0.05f, 34},
        {"just below the ring", 0.49f, false, 0, 0.49f, 34},
        {"ring from 0.5", 0.5f, true, 0.5f, 0.7f, 130},
        {"large ring", 2, true, 2, 2.2f, 130},
    };
    NullEngine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UwbPoint3DObject uwb(&engine, UwbPoint{3, 1, 2, c.cep});
        ASSERT_EQ(uwb.childCount(), 2u);
        const auto& first = uwb.children()[0];
        irr::scene::ISceneNode* node = first->sceneNode();
        // The symbol lies 0.1 above the ground.
        expectNear(node->getPosition(), {1, 0.1f, 2});
        irr::scene::IMeshBuffer* buffer = test::meshOf(node)->getMeshBuffer(0);
        EXPECT_EQ(buffer->getVertexCount(), c.vertices);
        EXPECT_TRUE(test::allVerticesHave(buffer, 0xAA0000FF));
        if (c.ring) {
            ASSERT_TRUE(boost::dynamic_pointer_cast<RingMeshObject>(first));
            // Vertex 0 lies on the inner edge and vertex 1 on the outer one. The node carries the
            // position, so the distance from the mesh origin is the radius.
            EXPECT_NEAR(test::vertexAt(buffer, 0).Pos.getLength(), c.inner, 1e-5);
            EXPECT_NEAR(test::vertexAt(buffer, 1).Pos.getLength(), c.outer, 1e-5);
        } else {
            ASSERT_TRUE(boost::dynamic_pointer_cast<PieMeshObject>(first));
            // A disc gets its radius from the node's scale, which leaves Y at 1, whereas a ring
            // has it in its vertices.
            expectNear(node->getScale(), {c.outer, 1, c.outer});
        }
        const auto label = boost::dynamic_pointer_cast<TextBy3dPosObject>(uwb.children()[1]);
        ASSERT_TRUE(label);
        expectNear(label->sceneNode()->getPosition(), {1, 0.3f, 2});
    }
    // The largest 32-bit id; passing through a signed type would turn it into -1.
    EXPECT_EQ(UwbPoint3DObject::labelText(4294967295u), L"4294967295");
    EXPECT_EQ(UwbPoint3DObject::labelText(0), L"0");
}

TEST(UwbMap3DObject, shows_one_point_object_per_map_point)
{
    NullEngine engine;
    UwbMap3DObject uwb(&engine);
    uwb.setUwbPoints(uwbPointsOf(PointsMap()));
    EXPECT_EQ(uwb.childCount(), 0u);
    // No point has been set in this map yet, so it must not produce an object at the origin.
    PointsMap map(1);
    uwb.setUwbPoints(uwbPointsOf(map));
    EXPECT_EQ(uwb.childCount(), 0u);
    map.resize(3);
    for (size_t i = 0; i < 3; ++i)
        map.pointAt(i) = point(static_cast<uint32_t>(i), static_cast<double>(i), 0, 0.2f);
    uwb.setUwbPoints(uwbPointsOf(map));
    // Setting the same map twice must replace the children; adding to them would give six.
    uwb.setUwbPoints(uwbPointsOf(map));
    ASSERT_EQ(uwb.childCount(), 3u);
    EXPECT_EQ(uwb.sceneNode()->getChildren().size(), 3u);
    // The last child node of a point is its label, here for the point at x = 2, y = 0.
    expectNear((*uwb.children()[2]->sceneNode()->getChildren().getLast())->getPosition(), {2, 0.3f, 0});
    uwb.clear();
    EXPECT_EQ(uwb.childCount(), 0u);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
