/*
 * Checks rectangular floor areas, first a single one and then a map that lays out many. An area is
 * an empty node whose first child is the filled plane and whose next four children, when present,
 * are the bars of its fence. The map turns each start and end point into a position, a yaw and a
 * plane size. The last test sends one map through a chain of changes and compares it after each
 * step with a new map given the same areas, so whatever is kept between updates must leave no
 * trace.
 */
#include "scene/objects/rect_area3d_object.h"
#include "scene/objects/rect_area_map3d_object.h"

#include "app/scene/objects/mesh_checks.h"
#include "scene/objects/nrvn_mesh_scene_node.h"
#include "support/app/null_engine.h"

#include <cmath>
#include <iterator>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;
using pilotdeck::test::NullEngine;
using test::boxInParent;
using test::expectNear;

// Children are kept in a list, so the walk starts at the front each time. The index must be below
// the child count, as the walk does not test for the end.
irr::scene::ISceneNode* childAt(irr::scene::ISceneNode* node, int index)
{
    auto it = node->getChildren().begin();
    for (int i = 0; i < index; ++i)
        ++it;
    return *it;
}

// One style with the child count and plane box it must give. The count is 5 with a fence, being
// the plane and four bars, and 1 without.
struct AreaCase {
    const char* label;
    RectAreaStyle style;
    bool forward;
    size_t children;
    irr::core::aabbox3df plane;
};

TEST(RectArea3DObject, a_plane_in_the_effect_pass_with_a_fence_that_overlaps_at_the_corners)
{
    // A fence needs both a border height and a border thickness, so either one at zero leaves just
    // the plane. A zero side does not remove anything: that area keeps a flat plane and all four
    // bars.
    const AreaCase cases[] = {
        {"centred", {0.5f, 0.25f, 0x997092BE, 0.05f, 0.05f, 0xFF4958A9}, false, 5, {-0.5f, 0, -0.25f, 0.5f, 0, 0.25f}},
        {"forward", {0.4f, 0.2f, 0x11FFA07A, 0.02f, 0.01f, 0x22FFA07A}, true, 5, {0, 0, -0.2f, 0.8f, 0, 0.2f}},
        {"no thickness, no fence", {0.5f, 0.5f, 0x997092BE, 0.05f, 0, 0xFF4958A9}, false, 1,
         {-0.5f, 0, -0.5f, 0.5f, 0, 0.5f}},
        {"no height, no fence", {0.5f, 0.5f, 0x997092BE, 0, 0.05f, 0xFF4958A9}, false, 1,
         {-0.5f, 0, -0.5f, 0.5f, 0, 0.5f}},
        {"zero length", {0.5f, 0, 0x997092BE, 0.05f, 0.05f, 0xFF4958A9}, false, 5, {-0.5f, 0, 0, 0.5f, 0, 0}},
    };
    NullEngine engine;
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto area = RectArea3DObject::create(&engine, c.style, c.forward);
        irr::scene::ISceneNode* node = area->sceneNode();
        EXPECT_EQ(node->getParent(), nullptr);
        EXPECT_EQ(node->getType(), irr::scene::ESNT_EMPTY);
        ASSERT_EQ(node->getChildren().size(), c.children);
        // The plane has to be the first child, because the map tests below and the bar loop rely
        // on that order.
        auto* plane = static_cast<irr::scene::NrvnMeshSceneNode*>(childAt(node, 0));
        EXPECT_EQ(plane->forcedRenderPass, 32);
        irr::scene::IMeshBuffer* buffer = plane->getMesh()->getMeshBuffer(0);
        EXPECT_EQ(buffer->getVertexCount(), 4u);
        EXPECT_TRUE(test::allVerticesHave(buffer, c.style.fillColor));
        EXPECT_EQ(plane->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_VERTEX_ALPHA);
        EXPECT_FALSE(plane->getMaterial(0).Lighting);
        EXPECT_FALSE(plane->getMaterial(0).BackfaceCulling);
        const irr::core::aabbox3df box = boxInParent(plane);
        expectNear(box.MinEdge, c.plane.MinEdge);
        expectNear(box.MaxEdge, c.plane.MaxEdge);
        // With no fence there are no bars to index.
        if (c.children == 1)
            continue;
        // Styles hold half sizes, and these are the full ones. A half thickness of 0.05 gives t =
        // 0.1, half of which lies on either side of the plane's edge.
        const float t = 2 * c.style.borderHalfThickness;
        const float h = 2 * c.style.borderHalfHeight;
        // A forward area starts at its origin and extends along +X, so its centre moves by half
        // its length. With a half size of 0.4 it runs from 0 to 0.8.
        const float ox = c.forward ? c.style.halfSizeX : 0;
        // Far, near, front and back bars.
        const irr::core::aabbox3df bars[] = {
            {ox - c.style.halfSizeX - t / 2, -h / 2, c.style.halfSizeZ - t / 2, ox + c.style.halfSizeX + t / 2, h / 2,
             c.style.halfSizeZ + t / 2},
            {ox - c.style.halfSizeX - t / 2, -h / 2, -c.style.halfSizeZ - t / 2, ox + c.style.halfSizeX + t / 2, h / 2,
             -c.style.halfSizeZ + t / 2},
            {ox + c.style.halfSizeX - t / 2, -h / 2, -c.style.halfSizeZ - t / 2, ox + c.style.halfSizeX + t / 2, h / 2,
             c.style.halfSizeZ + t / 2},
            {ox - c.style.halfSizeX - t / 2, -h / 2, -c.style.halfSizeZ - t / 2, ox - c.style.halfSizeX + t / 2, h / 2,
             c.style.halfSizeZ + t / 2},
        };
        for (int b = 0; b < 4; ++b) {
            SCOPED_TRACE(b);
            // Index 0 is the plane, so bar b is child b + 1, in the order of the table above.
            irr::scene::ISceneNode* bar = childAt(node, b + 1);
            const irr::core::aabbox3df barBox = boxInParent(bar);
            expectNear(barBox.MinEdge, bars[b].MinEdge);
            expectNear(barBox.MaxEdge, bars[b].MaxEdge);
            EXPECT_FALSE(bar->getMaterial(0).Lighting);
            EXPECT_FALSE(bar->getMaterial(0).BackfaceCulling);
            EXPECT_TRUE(test::allVerticesHave(test::meshOf(bar)->getMeshBuffer(0), c.style.borderColor));
        }
    }
}

TEST(RectAreaMap3DObject, lays_each_area_along_its_centre_line_at_the_map_height)
{
    NullEngine engine;
    RectAreaMap3DObject map(&engine, {0.02f, 0x66FF0000, 0.05f, 0.05f, 0xFFFF0000});
    // The height is set once on the map's own node, which is why the areas below are expected at Y
    // = 0.
    expectNear(map.sceneNode()->getPosition(), {0, 0.02f, 0});
    map.setAreas({});
    EXPECT_EQ(map.childCount(), 0u);

    // An area is given by the two ends of its centre line and half its width. The third has equal
    // ends, so it has no direction and must still come out with yaw 0 and its full width of 0.6.
    map.setAreas({RectangleArea({0, 0}, {0, 2}, 0.5f, ArtifactUsage::MaintenanceArea),
                  RectangleArea({1, 1}, {3, 1}, 0.25f, ArtifactUsage::MaintenanceArea),
                  RectangleArea({4, 4}, {4, 4}, 0.3f, ArtifactUsage::MaintenanceArea)});
    ASSERT_EQ(map.childCount(), 3u);
    struct Expected {
        irr::core::vector3df centre;
        float yawDegrees;
        // Corners of the plane in the map's engine frame.
        irr::core::aabbox3df extent;
    } const expected[] = {
        {{0, 0, 1}, 180, {-0.5f, 0, 0, 0.5f, 0, 2}},
        {{2, 0, 1}, -90, {1, 0, 0.75f, 3, 0, 1.25f}},
        {{4, 0, 4}, 0, {3.7f, 0, 4, 4.3f, 0, 4}},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        irr::scene::ISceneNode* node = map.children()[i]->sceneNode();
        EXPECT_EQ(node->getParent(), map.sceneNode());
        expectNear(node->getPosition(), expected[i].centre);
        EXPECT_NEAR(node->getRotation().Y, expected[i].yawDegrees, 1e-4);
        irr::scene::ISceneNode* plane = childAt(node, 0);
        irr::core::aabbox3df box = boxInParent(plane);
        // The plane's box is in the area's frame at first. Applying the area's own transform
        // brings it into the map's frame, where the expected extents are given.
        node->getRelativeTransformation().transformBoxEx(box);
        expectNear(box.MinEdge, expected[i].extent.MinEdge, 1e-4);
        expectNear(box.MaxEdge, expected[i].extent.MaxEdge, 1e-4);
    }
    map.clear();
    EXPECT_EQ(map.childCount(), 0u);
}

// Same nodes, transforms, plane corners and boxes as a map built from scratch.
void expectSameAreas(RectAreaMap3DObject& actual, RectAreaMap3DObject& expected)
{
    // Stops before the loop could index past the shorter of the two maps.
    ASSERT_EQ(actual.childCount(), expected.childCount());
    for (unsigned i = 0; i < actual.childCount(); ++i) {
        SCOPED_TRACE(i);
        irr::scene::ISceneNode* a = actual.children()[i]->sceneNode();
        irr::scene::ISceneNode* e = expected.children()[i]->sceneNode();
        // Checked against its own map, since the two maps have different root nodes.
        EXPECT_EQ(a->getParent(), actual.sceneNode());
        expectNear(a->getPosition(), e->getPosition());
        expectNear(a->getRotation(), e->getRotation(), 1e-4);
        ASSERT_EQ(a->getChildren().size(), e->getChildren().size());
        for (size_t part = 0; part < a->getChildren().size(); ++part) {
            SCOPED_TRACE(part);
            irr::scene::ISceneNode* ap = childAt(a, int(part));
            irr::scene::ISceneNode* ep = childAt(e, int(part));
            expectNear(ap->getScale(), ep->getScale());
            const irr::core::aabbox3df aBox = boxInParent(ap);
            const irr::core::aabbox3df eBox = boxInParent(ep);
            expectNear(aBox.MinEdge, eBox.MinEdge);
            expectNear(aBox.MaxEdge, eBox.MaxEdge);
        }
        // The corners are compared one by one as well, because equal boxes would not reveal
        // corners that had changed places.
        irr::scene::IMeshBuffer* aPlane = test::meshOf(childAt(a, 0))->getMeshBuffer(0);
        irr::scene::IMeshBuffer* ePlane = test::meshOf(childAt(e, 0))->getMeshBuffer(0);
        for (irr::u32 v = 0; v < aPlane->getVertexCount(); ++v)
            expectNear(aPlane->getPosition(v), ePlane->getPosition(v));
        // This is the fill colour of the style in the test below, and the two have to change
        // together.
        EXPECT_TRUE(test::allVerticesHave(aPlane, 0x66FF0000));
    }
}

TEST(RectAreaMap3DObject, a_changed_map_shows_what_a_map_built_from_the_new_areas_shows)
{
    using Areas = std::vector<RectangleArea>;
    const auto area = [](float sx, float sy, float ex, float ey, float halfWidth) {
        return RectangleArea({sx, sy}, {ex, ey}, halfWidth, ArtifactUsage::ForbiddenArea);
    };
    // The steps depend on their order, since each one starts from the areas the previous one left.
    // They cover growing, shrinking, emptying and refilling the map.
    const struct {
        const char* label;
        Areas areas;
        // Set where the first area existed before the step and changes its size in it. It stays
        // false for the step that keeps the first area, and for those that start or end with no
        // areas.
        bool resizesFirst;
    } steps[] = {
        {"first", {area(0, 0, 0, 2, 0.5f), area(1, 1, 3, 1, 0.25f), area(5, 5, 6, 6, 0.1f)}, false},
        {"moved, resized and turned", {area(1, 0, 1, 4, 0.2f), area(1, 1, 1, 3, 0.75f), area(5, 5, 4, 4, 0.1f)},
         true},
        {"one fewer", {area(1, 0, 1, 4, 0.2f), area(5, 5, 4, 4, 0.1f)}, false},
        {"more, one of zero length",
         {area(2, 2, 2, 2, 0.3f), area(0, 0, 7, 0, 1), area(3, 3, 3, 9, 0.4f), area(-1, -1, -2, -3, 0.05f)}, true},
        {"none", {}, false},
        {"again", {area(0, 0, 1, 0, 0.5f)}, false},
    };
    const RectAreaMapStyle style{0.02f, 0x66FF0000, 0.05f, 0.05f, 0xFFFF0000};
    NullEngine engine;
    RectAreaMap3DObject reused(&engine, style);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.label);
        // Looks the plane up again on each call, as an update may have changed the children. It
        // needs at least one area, so callers check that first.
        const auto firstPlane = [&reused] {
            return test::meshOf(childAt(reused.children()[0]->sceneNode(), 0))->getMeshBuffer(0);
        };
        // Has to be read before the update. An empty map has no plane to ask, so 0 stands in.
        const irr::u32 planeVersion = reused.childCount() ? firstPlane()->getChangedID_Vertex() : 0;
        reused.setAreas(step.areas);
        RectAreaMap3DObject fresh(&engine, style);
        fresh.setAreas(step.areas);
        expectSameAreas(reused, fresh);
        if (step.resizesFirst) {
            // Irrlicht uploads a buffer kept on the graphics card again only when this id changes,
            // so corners moved in place without raising it would go on being drawn in the old
            // place.
            EXPECT_GT(firstPlane()->getChangedID_Vertex(), planeVersion)
                << "a drawn plane's hardware copy is refilled";
        }
    }
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
