/*
 * Draws traces as flat ribbons and takes the resulting mesh buffer apart again. The ribbon appends
 * one box per segment and, where it turns, a disc, so a test has to walk the buffer in that same
 * order. Vertex counts tell which pieces were drawn, and bounding boxes tell where they lie.
 * Setting a new trace replaces the earlier drawing within the same mesh node.
 */
#include "scene/objects/trace3d_object.h"

#include "app/scene/objects/mesh_checks.h"
#include "support/app/null_engine.h"

#include <irrlicht/irrlicht.h>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using pilotdeck::test::NullEngine;

Trace3DObject::Trace trace(std::vector<core::Location> points)
{
    return boost::make_shared<std::vector<core::Location>>(std::move(points));
}

// The ribbon's buffer read back piece by piece: a box per segment, a disc
// after a segment where the ribbon turns.
class TraceRibbon : public ::testing::Test {
protected:
    const irr::scene::IMeshBuffer& drawn() const { return ribbon.drawn(); }
    // The disc the engine's cache holds under the empty name.
    irr::u32 discVertices()
    {
        // The count is read from the mesh itself, so the expectations do not depend on how finely
        // the disc is divided.
        return test::vertexCount(*engine.sceneManager()->getMeshCache()->getMeshByName("")->getMesh(0));
    }
    // Where the piece starting at vertex first lies, and the vertex after it.
    irr::core::aabbox3df piece(irr::u32& first, irr::u32 count) const
    {
        const irr::core::aabbox3df box = test::boundsOf(drawn(), first, count);
        // Moving the caller's index on lets successive calls step through the buffer. Asking for a
        // box where a disc comes next would mix vertices of two pieces.
        first += count;
        return box;
    }

    NullEngine engine;
    // Declared after the engine it points to, so it is built later and destroyed earlier.
    Trace3DObject ribbon{&engine};
};

TEST_F(TraceRibbon, fewer_than_two_points_draw_nothing_and_remove_the_old_drawing)
{
    ribbon.setTrace(trace({{0, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(drawn().getVertexCount(), test::boxVertices) << "one box, no disc";
    // One point, no points and a null trace. The first of them still finds the box drawn above and
    // has to remove it.
    for (const auto& points : {trace({{0, 0, 0}}), trace({}), Trace3DObject::Trace()}) {
        ribbon.setTrace(points);
        EXPECT_EQ(drawn().getIndexCount(), 0u);
    }
    EXPECT_EQ(ribbon.sceneNode()->getChildren().size(), 1u) << "one mesh node, whatever was drawn";
}

TEST_F(TraceRibbon, discs_mark_the_turns_but_never_the_last_point)
{
    ribbon.setTrace(trace({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    const irr::u32 disc = discVertices();
    // The points lie on one line, yet the first segment gets a disc: its heading is compared with
    // the start value 100 and so counts as a turn.
    ASSERT_EQ(drawn().getVertexCount(), 2 * test::boxVertices + disc) << "the first comparison is with 100";
    irr::u32 at = test::boxVertices;
    const irr::core::vector3df centre = piece(at, disc).getCenter();
    EXPECT_NEAR(centre.X, 1, 1e-5);
    EXPECT_NEAR(centre.Z, 0, 1e-5);

    ribbon.setTrace(trace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}}));
    // The headings are 0, 90 and 90 degrees. The first differs from the start value and the second
    // from the first, so discs sit at the ends of those two segments; the third ends at the last
    // point and gets none.
    ASSERT_EQ(drawn().getVertexCount(), 3 * test::boxVertices + 2 * disc);
    at = 0;
    // Half the default width of 0.05 lies on each side of the segment, and the box stands on the
    // ground.
    test::expectBounds(piece(at, test::boxVertices), {0, 0, -0.025f}, {1, 0.05f, 0.025f});
    const irr::core::vector3df first = piece(at, disc).getCenter();
    test::expectBounds(piece(at, test::boxVertices), {0.975f, 0, 0}, {1.025f, 0.05f, 1});
    const irr::core::vector3df second = piece(at, disc).getCenter();
    test::expectBounds(piece(at, test::boxVertices), {0.975f, 0, 1}, {1.025f, 0.05f, 2});
    test::expectNear({first.X, 0, first.Z}, {1, 0, 0});
    test::expectNear({second.X, 0, second.Z}, {1, 0, 1});
}

TEST_F(TraceRibbon, identical_points_give_a_short_box_and_several_traces_share_the_buffer)
{
    ribbon.setPoints({trace({{2, 2, 0}, {2, 2, 0}}), trace({{0, 0, 0}, {0, 1, 0}})});
    ASSERT_EQ(drawn().getVertexCount(), 2 * test::boxVertices);
    // A segment of length zero still gets a box 0.01 long, from 1.995 to 2.005, centred on the
    // point.
    test::expectBounds(test::boxAt(drawn(), 0), {1.995f, 0, 1.975f}, {2.005f, 0.05f, 2.025f});
    test::expectBounds(test::boxAt(drawn(), 1), {-0.025f, 0, 0}, {0.025f, 0.05f, 1});
}

TEST_F(TraceRibbon, set_size_keeps_minimums)
{
    // Both values lie below their minimums and are raised, to 0.02 and 0.01. The box below
    // therefore reaches 0.01 to each side and is 0.01 high.
    ribbon.setSize(0.01f, 0);
    EXPECT_FLOAT_EQ(ribbon.width(), 0.02f);
    EXPECT_FLOAT_EQ(ribbon.height(), 0.01f);
    ribbon.setColor(0xFF0000FF);
    ribbon.setTrace(trace({{0, 0, 0}, {1, 0, 0}}));
    test::expectBounds(test::boxAt(drawn(), 0), {0, 0, -0.01f}, {1, 0.01f, 0.01f});
    EXPECT_TRUE(test::allVerticesHave(drawn(), 0xFF0000FFu));
    EXPECT_FALSE(drawn().getMaterial().Lighting);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
