/*
 * Checks how line segments and paths become geometry. Lines are baked into one shared buffer
 * holding two boxes per segment, so the tests pick boxes out by index. A path instead keeps one
 * dot mesh and draws it again at each point while rendering, so its tests render a frame and count
 * primitives.
 */
#include "scene/objects/line3d_object.h"
#include "scene/objects/multi_dots_scene_node.h"
#include "scene/objects/path3d_object.h"

#include "app/scene/objects/mesh_checks.h"
#include "support/app/null_engine.h"

#include <irrlicht/irrlicht.h>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using pilotdeck::test::NullEngine;

TEST(Line3DObject, each_segment_gets_a_bar_along_it_and_a_start_block)
{
    NullEngine engine;
    Line3DObject lines(&engine, 0xFF112233, 0.05f, 0.05f);
    // Engine axes: X = map x, Y up, Z = map y; 0.05 wide and high.
    const struct {
        const char* label;
        core::Line line;
        irr::core::vector3df barMin, barMax, blockMin, blockMax;
    } cases[] = {
        {"along x", {0, 0, 1, 0, 1}, {0, 0, -0.025f}, {1, 0.05f, 0.025f}, {-0.01f, -0.025f, -0.025f},
         {0.01f, 0.025f, 0.025f}},
        {"down y: heading 4.712389", {0, 0, 0, -1, 2}, {-0.025f, 0, -1}, {0.025f, 0.05f, 0},
         {-0.025f, -0.025f, -0.01f}, {0.025f, 0.025f, 0.01f}},
        {"zero length", {2, 2, 2, 2, 3}, {1.995f, 0, 1.975f}, {2.005f, 0.05f, 2.025f}, {1.99f, -0.025f, 1.975f},
         {2.01f, 0.025f, 2.025f}},
    };
    std::vector<core::Line> segments;
    for (const auto& c : cases)
        segments.push_back(c.line);
    lines.setSegments(segments);
    const irr::scene::IMeshBuffer& drawn = lines.drawn();
    // Three segments with a bar and a block each make six boxes.
    ASSERT_EQ(drawn.getVertexCount(), 6 * test::boxVertices);
    for (irr::u32 i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].label);
        // Even boxes are bars and odd boxes are blocks, in the order of the segments.
        test::expectBounds(test::boxAt(drawn, 2 * i), cases[i].barMin, cases[i].barMax);
        test::expectBounds(test::boxAt(drawn, 2 * i + 1), cases[i].blockMin, cases[i].blockMax);
        EXPECT_EQ(test::vertexAt(drawn, 2 * i * test::boxVertices).Color.color, 0xFF112233u);
        // The block's colour does not follow the colour given to the constructor.
        EXPECT_EQ(test::vertexAt(drawn, (2 * i + 1) * test::boxVertices).Color.color, 0x000000C8u);
    }
    EXPECT_FALSE(drawn.getMaterial().Lighting);
    EXPECT_FALSE(drawn.getMaterial().BackfaceCulling);
    EXPECT_EQ(drawn.getHardwareMappingHint_Vertex(), irr::scene::EHM_STATIC) << "kept on the card between rebuilds";
    EXPECT_EQ(lines.sceneNode()->getChildren().size(), 1u) << "one mesh node for all segments";
    lines.setSegments({});
    // The reference taken earlier is still used here: an empty list clears the same buffer rather
    // than replacing it.
    EXPECT_EQ(drawn.getIndexCount(), 0u);
}

TEST(Line3DObject, set_size_keeps_minimums)
{
    NullEngine engine;
    Line3DObject lines(&engine, 0xFF000000, 0.05f, 0.05f);
    lines.setSize(0.01f, 0);
    // Width is held at 0.02 or more and height at 0.01 or more, each on its own.
    EXPECT_FLOAT_EQ(lines.width(), 0.02f);
    EXPECT_FLOAT_EQ(lines.height(), 0.01f);
    lines.setSize(0.3f, 0.2f);
    EXPECT_FLOAT_EQ(lines.width(), 0.3f);
}

// Counts the dot draws and the world transformations of a path's frame.
class CountingPathFrame : public ::testing::Test {
protected:
    void frame()
    {
        irr::video::IVideoDriver* driver = engine.device()->getVideoDriver();
        // The driver reports the primitives of the frame that ended last.
        driver->beginScene();
        // Renders the dots node directly, so no other node adds to the primitive count and no
        // scene culling takes part.
        path.dotsNode()->render();
        driver->endScene();
        drawn = driver->getPrimitiveCountDrawn();
    }
    // The path takes the engine's address, so the engine has to be declared first and outlive it.
    NullEngine engine;
    Path3DObject path{&engine};
    irr::u32 drawn = 0;
};

TEST_F(CountingPathFrame, one_dot_mesh_is_drawn_once_per_point)
{
    EXPECT_EQ(path.color(), 0xFF00FF00u);
    irr::scene::IMesh* dot = path.dotsNode()->getMesh();
    ASSERT_EQ(dot->getMeshBufferCount(), 1u);
    // The driver counts triangles, and three indices make one.
    const irr::u32 perDot = dot->getMeshBuffer(0)->getIndexCount() / 3;
    // The first and last points are equal on purpose: duplicates are drawn again, not merged.
    const auto points = boost::make_shared<std::vector<core::Location>>(
        std::vector<core::Location>{{1, 2, 0}, {3, 4, 0}, {1, 2, 0}});
    path.setPath(points);
    frame();
    EXPECT_EQ(drawn, 3 * perDot);
    // Rendering moves the node to each point in turn, so afterwards it stands at the last one, map
    // (1, 2).
    EXPECT_EQ(path.dotsNode()->getPosition(), irr::core::vector3df(1, 0, 2));

    // The list is read at render time.
    points->push_back({7, 8, 0});
    frame();
    EXPECT_EQ(drawn, 4 * perDot);
    EXPECT_EQ(path.dotsNode()->getPosition(), irr::core::vector3df(7, 0, 8));

    path.setPath(boost::make_shared<std::vector<core::Location>>());
    frame();
    EXPECT_EQ(drawn, 0u);
    // With no points the node is never moved and keeps the position of the previous frame.
    EXPECT_EQ(path.dotsNode()->getPosition(), irr::core::vector3df(7, 0, 8));
}

TEST_F(CountingPathFrame, a_new_colour_remakes_the_dot_mesh_at_once)
{
    // Held, so the allocator cannot hand its address to the new mesh.
    irr::scene::IMesh* before = path.dotsNode()->getMesh();
    before->grab();
    path.setColor(0xFF0000FF);
    EXPECT_NE(path.dotsNode()->getMesh(), before);
    // Balances the grab above, after the comparison that needed the old mesh alive.
    before->drop();
    const auto* v = static_cast<const irr::video::S3DVertex*>(path.dotsNode()->getMesh()->getMeshBuffer(0)->getVertices());
    EXPECT_EQ(v[0].Color.color, 0xFF0000FFu);
    EXPECT_TRUE(path.dotsNode()->getMaterial(0).Lighting);
    // The node's box covers a single dot at one position, so culling by it could drop the whole
    // path while other points are in view.
    EXPECT_EQ(path.dotsNode()->getAutomaticCulling(), irr::scene::EAC_OFF);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
