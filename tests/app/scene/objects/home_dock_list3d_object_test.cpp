/*
 * Checks the node tree built for home docks: a group node carries the position and heading, and
 * its two child meshes carry the shape. A single dock is measured in its group's coordinates, so
 * the heading does not disturb the expected boxes. The list object is then filled, refilled and
 * cleared, comparing its own child count with the scene graph.
 */
#include "scene/objects/home_dock3d_object.h"
#include "scene/objects/home_dock_list3d_object.h"

#include "app/scene/objects/mesh_checks.h"
#include "support/app/null_engine.h"

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using pilotdeck::test::NullEngine;
using test::boxInParent;
using test::expectNear;
using test::pi;

TEST(HomeDock3DObject, is_a_plate_across_the_dock_and_a_bar_along_its_heading)
{
    // The plate's Z extent is half the dock length to each side, and the bar is 0.4 of the length:
    // 0.5 gives 0.25 and 0.2. With length 0 both shrink to zero in that direction, but the nodes
    // still exist.
    struct Case {
        const char* label;
        core::HomeDesc dock;
        float yawDegrees;
        irr::core::aabbox3df plate;
        irr::core::aabbox3df bar;
    } const cases[] = {
        {"half metre", {{1, 2, 0, 0, 0, 0}, 0.5, ""}, 0, {-0.025f, -0.05f, -0.25f, 0.025f, 0.05f, 0.25f},
         {0, -0.05f, -0.025f, 0.2f, 0.05f, 0.025f}},
        {"quarter turn", {{0, 0, 0, pi / 2, 0, 0}, 1, ""}, -90, {-0.025f, -0.05f, -0.5f, 0.025f, 0.05f, 0.5f},
         {0, -0.05f, -0.025f, 0.4f, 0.05f, 0.025f}},
        {"no length", {{0, 0, 0, 0, 0, 0}, 0, ""}, 0, {-0.025f, -0.05f, 0, 0.025f, 0.05f, 0},
         {0, -0.05f, -0.025f, 0, 0.05f, 0.025f}},
    };
    NullEngine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HomeDock3DObject dock(&engine, c.dock, 0x80FF8000);
        irr::scene::ISceneNode* group = dock.sceneNode();
        EXPECT_EQ(group->getParent(), nullptr);
        // The group is raised by 0.05, the half height of both meshes, so their lower faces lie at
        // height 0.
        expectNear(group->getPosition(), {static_cast<float>(c.dock.pose.x), 0.05f, static_cast<float>(c.dock.pose.y)});
        expectNear(group->getRotation(), {0, c.yawDegrees, 0}, 1e-4);
        ASSERT_EQ(group->getChildren().size(), 2u);
        // The children are told apart by order alone: the plate must be added first and the bar
        // last.
        irr::scene::ISceneNode* plate = *group->getChildren().begin();
        irr::scene::ISceneNode* bar = *group->getChildren().getLast();
        for (const auto& [node, expected] : {std::pair{plate, c.plate}, std::pair{bar, c.bar}}) {
            const irr::core::aabbox3df box = boxInParent(node);
            expectNear(box.MinEdge, expected.MinEdge);
            expectNear(box.MaxEdge, expected.MaxEdge);
            EXPECT_FALSE(node->getMaterial(0).Lighting);
            EXPECT_FALSE(node->getMaterial(0).BackfaceCulling);
            // The colour's alpha of 0x80 has to reach the vertices unchanged.
            EXPECT_TRUE(test::allVerticesHave(test::meshOf(node)->getMeshBuffer(0), 0x80FF8000));
        }
    }
}

TEST(HomeDockList3DObject, rebuilds_every_dock_on_each_call)
{
    NullEngine engine;
    HomeDockList3DObject list(&engine);
    list.setHomeDocks({}, 0xFF00FF00);
    EXPECT_EQ(list.childCount(), 0u);
    const std::vector<core::HomeDesc> docks = {{{1, 0, 0, 0, 0, 0}, 0.5, "a"}, {{2, 0, 0, 0, 0, 0}, 0.5, "b"}};
    list.setHomeDocks(docks, 0xFF00FF00);
    // The same list is set twice on purpose: a call that appended would leave four children
    // instead of two.
    list.setHomeDocks(docks, 0xFF00FF00);
    EXPECT_EQ(list.childCount(), 2u);
    EXPECT_EQ(list.sceneNode()->getChildren().size(), 2u);
    list.clear();
    EXPECT_EQ(list.childCount(), 0u);
    // The nodes must leave the scene graph as well, not only the list's own count.
    EXPECT_TRUE(list.sceneNode()->getChildren().empty());
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
