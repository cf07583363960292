#include "scene/objects/virtual_wall3d_object.h"
#include "scene/objects/virtual_wall_list3d_object.h"
#include "scene/objects/wall_linking.h"

#include "support/app/null_engine.h"

#include <irrlicht/irrlicht.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using pilotdeck::test::NullEngine;

constexpr float thickness = 0.05f;

std::vector<WallEnds> linked(const std::vector<core::Line>& lines)
{
    std::vector<WallEnds> walls;
    for (const core::Line& line : lines)
        walls.emplace_back(line);
    std::vector<WallEnds*> pointers;
    for (WallEnds& wall : walls)
        pointers.push_back(&wall);
    linkWalls(pointers, thickness);
    return walls;
}

TEST(WallLinking, a_corner_joins_the_touching_ends_and_leaves_the_others_free)
{
    const auto walls = linked({{0, 0, 1, 0, 1}, {1, 0, 1, 1, 2}});
    EXPECT_EQ(walls[0].startKind, 1);
    EXPECT_EQ(walls[0].endKind, 2);
    EXPECT_EQ(walls[0].endSide, 2);
    EXPECT_EQ(walls[0].endNeighbours, std::vector<int32_t>{2});
    EXPECT_EQ(walls[1].startKind, 2);
    EXPECT_EQ(walls[1].startSide, 1);
    EXPECT_EQ(walls[1].startNeighbours, std::vector<int32_t>{1});
    EXPECT_EQ(walls[1].endKind, 1);
    EXPECT_FLOAT_EQ(walls[0].endAdjust, 0);
}

TEST(WallLinking, an_end_on_the_middle_of_another_wall_is_a_t_junction)
{
    const auto walls = linked({{0, 0, 2, 0, 1}, {1, 0, 1, 1, 2}});
    EXPECT_EQ(walls[1].startKind, 0);
    EXPECT_TRUE(walls[1].startNeighbours.empty());
    EXPECT_EQ(walls[0].startKind, 1);
    EXPECT_EQ(walls[0].endKind, 1);
}

TEST(WallLinking, walls_through_the_origin_and_on_one_line_join_at_their_shared_end)
{
    const struct {
        const char* label;
        core::Line a, b;
    } cases[] = {
        {"a corner whose first wall starts at the origin", {0, 0, 1, 1, 1}, {1, 1, 2, 0, 2}},
        {"two walls on one line", {0, 0, 1, 0, 1}, {1, 0, 2, 0, 2}},
        {"two walls on one line away from the origin", {3, 3, 4, 3, 1}, {4, 3, 5, 3, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto walls = linked({c.a, c.b});
        EXPECT_EQ(walls[0].endKind, 2);
        EXPECT_EQ(walls[0].endSide, 2);
        EXPECT_EQ(walls[1].startKind, 2);
        EXPECT_EQ(walls[1].startSide, 1);
        EXPECT_EQ(walls[0].startKind, 1);
        EXPECT_EQ(walls[1].endKind, 1);
    }
    // Parallel walls apart meet nowhere, not at the origin.
    EXPECT_FALSE(segmentsIntersect({-1, 1, 1, 1, 0}, {-1, -1, 1, -1, 0}, thickness));
    const auto crossing = segmentsIntersect({0, 0, 2, 2, 0}, {0, 2, 2, 0, 0}, thickness);
    ASSERT_TRUE(crossing);
    EXPECT_FLOAT_EQ(crossing->x, 1);
    EXPECT_FLOAT_EQ(crossing->y, 1);
    EXPECT_FALSE(segmentsIntersect({0, 0, 1, 0, 0}, {2, -1, 2, 1, 0}, thickness)) << "beyond the first's end";
}

TEST(WallLinking, a_short_wall_alone_is_isolated)
{
    const auto walls = linked({{0, 0, 0.08f, 0, 1}, {5, 5, 5.08f, 5, 2}, {5.08f, 5, 5.08f, 6, 3}});
    EXPECT_TRUE(walls[0].isolatedShort);
    EXPECT_FALSE(walls[1].isolatedShort) << "joined at its end";
}

class WallList : public ::testing::Test {
protected:
    WallList() { list.setSize(thickness, 0.1f); }
    static std::vector<irr::scene::ISceneNode*> children(irr::scene::ISceneNode* node)
    {
        std::vector<irr::scene::ISceneNode*> nodes;
        for (irr::scene::ISceneNode* child : node->getChildren())
            nodes.push_back(child);
        return nodes;
    }
    NullEngine engine;
    VirtualWallList3DObject list{&engine};
};

TEST_F(WallList, ids_of_zero_are_numbered_from_55555555_on_every_call)
{
    for (int call = 0; call < 2; ++call) {
        list.setWalls({{0, 0, 1, 0, 0}, {0, 2, 1, 2, 9}, {0, 4, 1, 4, 0}});
        ASSERT_EQ(list.childCount(), 3u);
        EXPECT_NE(list.findWall(55555555), nullptr);
        EXPECT_NE(list.findWall(55555556), nullptr);
        EXPECT_NE(list.findWall(9), nullptr);
        EXPECT_EQ(list.findWall(55555557), nullptr);
    }
    list.setWalls({});
    EXPECT_EQ(list.childCount(), 0u);
}

TEST_F(WallList, a_corner_gets_one_fan_of_seventeen_boxes_and_rings_of_thirty_two)
{
    list.setWalls({{0, 0, 1, 0, 1}, {1, 0, 1, 1, 2}});
    VirtualWall3DObject& first = *list.findWall(1);
    VirtualWall3DObject& second = *list.findWall(2);
    // Rails group, hatching, start cap, end cap.
    const auto firstNodes = children(first.sceneNode());
    const int hatching = static_cast<int>(std::floor(1 / (0.8f * thickness)));
    ASSERT_EQ(firstNodes.size(), static_cast<size_t>(1 + hatching + 2));
    EXPECT_EQ(children(firstNodes[0]).size(), 2u) << "the end side of the corner has no fan";
    EXPECT_EQ(children(children(second.sceneNode())[0]).size(), 17u + 2) << "16 fan steps plus the two rails";

    const auto startCap = children(first.startCap());
    ASSERT_EQ(startCap.size(), 2u);
    EXPECT_EQ(children(startCap[0]).size(), 32u) << "640 × 0.05 ring boxes";
    EXPECT_EQ(first.startCap()->getScale(), irr::core::vector3df(1, 1, 1)) << "a free end shows the full post";
    EXPECT_EQ(first.endCap()->getScale(), irr::core::vector3df(0.4f, 0.4f, 0.4f)) << "a joined end shrinks it";
    EXPECT_EQ(second.startCap()->getScale(), irr::core::vector3df(0.4f, 1, 0.4f));

    // The first wall's +z rail is cut by thickness · tan(π/4) at its end.
    const auto rails = children(firstNodes[0]);
    EXPECT_NEAR(rails[0]->getScale().X, 1 - thickness, 1e-5);
    EXPECT_NEAR(rails[1]->getScale().X, 1, 1e-5);
    // The wall stands at its midpoint, half its height up, turned by its heading.
    EXPECT_EQ(second.sceneNode()->getPosition(), irr::core::vector3df(1, 0.05f, 0.5f));
    EXPECT_NEAR(second.sceneNode()->getRotation().Y, -90, 1e-3);
}

TEST_F(WallList, a_short_wall_alone_is_one_post_at_its_midpoint)
{
    list.setWalls({{0, 0, 0.08f, 0, 1}});
    VirtualWall3DObject& wall = *list.findWall(1);
    EXPECT_EQ(children(wall.sceneNode()).size(), 2u) << "the two caps only";
    EXPECT_EQ(wall.startCap()->getPosition(), irr::core::vector3df(0, 0, 0));
    EXPECT_FALSE(wall.endCap()->isVisible());
}

TEST_F(WallList, walls_of_one_colour_share_one_post_mesh)
{
    list.setColor(0xFF00FF00);
    list.setWalls({{0, 0, 1, 0, 1}, {0, 2, 1, 2, 2}});
    const auto postOf = [&](int32_t id) {
        return static_cast<irr::scene::IAnimatedMeshSceneNode*>(children(list.findWall(id)->startCap())[1])->getMesh();
    };
    EXPECT_EQ(postOf(1), postOf(2));
    EXPECT_TRUE(engine.sceneManager()->getMeshCache()->isMeshLoaded("4278255360"));
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
