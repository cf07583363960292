/*
 * Covers virtual walls in two stages. First linkWalls and segmentsIntersect are run on bare wall
 * ends, to see which ends join and which stay free. Then whole lists are drawn and their shared
 * mesh buffer is read back, where the links decide how rails are cut, which caps shrink and
 * whether a fan is added. The expected vertex counts depend on the order and number of boxes per
 * wall, so a change in the drawing has to be carried over to the sums here.
 */
#include "scene/objects/virtual_wall3d_object.h"
#include "scene/objects/virtual_wall_list3d_object.h"
#include "scene/objects/wall_linking.h"

#include "app/scene/objects/mesh_checks.h"
#include "support/app/null_engine.h"

#include <irrlicht/irrlicht.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using pilotdeck::test::NullEngine;

constexpr float thickness = 0.05f;

// Links the given lines as walls and returns them in the same order, so walls[0] belongs to the
// first line.
std::vector<WallEnds> linked(const std::vector<core::Line>& lines)
{
    std::vector<WallEnds> walls;
    for (const core::Line& line : lines)
        walls.emplace_back(line);
    std::vector<WallEnds*> pointers;
    // The pointers are taken in a loop of their own: while walls is still growing it may move its
    // elements and leave earlier pointers dangling.
    for (WallEnds& wall : walls)
        pointers.push_back(&wall);
    linkWalls(pointers, thickness);
    return walls;
}

TEST(WallLinking, a_corner_joins_the_touching_ends_and_leaves_the_others_free)
{
    const auto walls = linked({{0, 0, 1, 0, 1}, {1, 0, 1, 1, 2}});
    EXPECT_EQ(walls[0].startKind, 1);
    // Kind 1 is a free end and kind 2 an end that meets another wall's end. The neighbour lists
    // hold wall ids, the fifth number of a line, not positions in the vector.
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
    // Kind 0 marks an end that lies on another wall's middle. It records no neighbour, and the
    // wall it touches keeps two free ends.
    EXPECT_EQ(walls[1].startKind, 0);
    EXPECT_TRUE(walls[1].startNeighbours.empty());
    EXPECT_EQ(walls[0].startKind, 1);
    EXPECT_EQ(walls[0].endKind, 1);
}

TEST(WallLinking, walls_through_the_origin_and_on_one_line_join_at_their_shared_end)
{
    // Cases that are delicate for line equations: a line through the origin has no constant term,
    // and two walls on one line have no single crossing point. The shared end must be found all
    // the same.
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
        // The sides match those of the left-hand corner tested earlier, although these walls turn
        // right or run straight on.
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
    // The extended lines would meet at (2, 0), one unit past the end of the first segment and far
    // more than the thickness of 0.05.
    EXPECT_FALSE(segmentsIntersect({0, 0, 1, 0, 0}, {2, -1, 2, 1, 0}, thickness)) << "beyond the first's end";
}

TEST(WallLinking, a_short_wall_alone_is_isolated)
{
    // The first two walls are both 0.08 long. Being short is not enough: the second meets the
    // third at (5.08, 5) and so is not isolated.
    const auto walls = linked({{0, 0, 0.08f, 0, 1}, {5, 5, 5.08f, 5, 2}, {5.08f, 5, 5.08f, 6, 3}});
    EXPECT_TRUE(walls[0].isolatedShort);
    EXPECT_FALSE(walls[1].isolatedShort) << "joined at its end";
}

// The list's buffer read back: each wall's rails (after any fan), hatching,
// then per drawn end a ring of boxes and a post.
class WallList : public ::testing::Test {
protected:
    // The bounds expected below are worked out from these sizes, 0.05 thick and 0.1 high.
    WallList() { list.setSize(thickness, 0.1f); }
    const irr::scene::IMeshBuffer& drawn() const { return list.drawn(); }
    irr::u32 postVertices(uint32_t colour = 0xFF000000)
    {
        // Post meshes are cached under their colour written as a decimal number, so 0xFF000000 is
        // looked up as 4278190080.
        return test::vertexCount(
            *engine.sceneManager()->getMeshCache()->getMeshByName(std::to_string(colour).c_str())->getMesh(0));
    }

    NullEngine engine;
    VirtualWallList3DObject list{&engine};
};

TEST_F(WallList, ids_of_zero_are_numbered_from_55555555_on_every_call)
{
    // The second round shows that numbering starts afresh; a counter that ran on would hand out
    // 55555557. The wall with id 9 keeps its id and uses up no number.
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
    EXPECT_EQ(drawn().getIndexCount(), 0u);
}

TEST_F(WallList, a_corner_gets_one_fan_of_seventeen_boxes_and_rings_of_thirty_two)
{
    list.setWalls({{0, 0, 1, 0, 1}, {1, 0, 1, 1, 2}});
    const VirtualWall3DObject& first = *list.findWall(1);
    const VirtualWall3DObject& second = *list.findWall(2);
    // One hatch per 0.8 of the thickness, that is 1 / 0.04. The result lies right at 25, so float
    // rounding decides whether the floor gives 25 or 24.
    const irr::u32 hatching = static_cast<irr::u32>(std::floor(1 / (0.8f * thickness)));
    // Each wall has two drawn ends with 32 boxes around each.
    const irr::u32 rings = 2 * 32;
    // The end side of the corner has no fan; the start side 16 fan steps.
    const irr::u32 boxes = (2 + hatching + rings) + (17 + 2 + hatching + rings);
    // With 25 hatches the sum is 91 + 108 = 199 boxes. Posts are not boxes, so the four of them
    // are added by their own vertex count.
    EXPECT_EQ(drawn().getVertexCount(), boxes * test::boxVertices + 4 * postVertices());
    EXPECT_TRUE(test::allVerticesHave(drawn(), 0xFF000000u));

    EXPECT_EQ(first.startCap().scale, irr::core::vector3df(1, 1, 1)) << "a free end shows the full post";
    EXPECT_EQ(first.endCap().scale, irr::core::vector3df(0.4f, 0.4f, 0.4f)) << "a joined end shrinks it";
    // Here the joined start shrinks only in width and keeps its full height, unlike the end it
    // meets.
    EXPECT_EQ(second.startCap().scale, irr::core::vector3df(0.4f, 1, 0.4f));

    // The first wall's +z rail is cut by thickness · tan(π/4) at its end; it
    // stands half its height up, 0.1 high, 0.4 · thickness thick.
    test::expectBounds(test::boxAt(drawn(), 0), {0, 0, thickness - 0.01f}, {1 - thickness, 0.1f, thickness + 0.01f});
    // This rail runs on the outside of the corner and keeps its full length of 1, while the inner
    // one above stops at 0.95.
    test::expectBounds(test::boxAt(drawn(), 1), {0, 0, -thickness - 0.01f}, {1, 0.1f, -thickness + 0.01f});
    // The wall stands at its midpoint, half its height up, turned by its heading.
    EXPECT_EQ(second.sceneNode()->getPosition(), irr::core::vector3df(1, 0.05f, 0.5f));
    // The wall heads 90 degrees from x towards y. As y becomes the engine's Z, the same turn is
    // negative about its Y axis.
    EXPECT_NEAR(second.sceneNode()->getRotation().Y, -90, 1e-3);
    EXPECT_EQ(list.sceneNode()->getChildren().size(), 3u) << "the walls' nodes and one mesh node";
}

TEST_F(WallList, a_short_wall_alone_is_one_post_at_its_midpoint)
{
    list.setWalls({{0, 0, 0.08f, 0, 1}});
    const VirtualWall3DObject& wall = *list.findWall(1);
    // Cap positions are relative to the wall's node, which stands at the midpoint, so zero means
    // the middle of the wall.
    EXPECT_EQ(wall.startCap().position, irr::core::vector3df(0, 0, 0));
    EXPECT_FALSE(wall.endCap().visible);
    const irr::u32 ring = 32 * test::boxVertices;
    ASSERT_EQ(drawn().getVertexCount(), ring + postVertices()) << "one ring and one post";
    // The ring's boxes come first in the buffer, so the post starts at the vertex after them.
    const irr::core::vector3df post = test::boundsOf(drawn(), ring, postVertices()).getCenter();
    test::expectNear(post, {0.04f, 0.05f, 0});
}

TEST_F(WallList, walls_of_one_colour_take_their_posts_from_one_cached_mesh)
{
    list.setColor(0xFF00FF00);
    list.setWalls({{0, 0, 1, 0, 1}, {0, 2, 1, 2, 2}});
    // The name is 0xFF00FF00 in decimal, the colour set above.
    EXPECT_TRUE(engine.sceneManager()->getMeshCache()->isMeshLoaded("4278255360"));
    EXPECT_TRUE(test::allVerticesHave(drawn(), 0xFF00FF00u));
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
