#include "scene/objects/line3d_object.h"
#include "scene/objects/multi_dots_scene_node.h"
#include "scene/objects/path3d_object.h"

#include "support/app/null_engine.h"

#include <irrlicht/irrlicht.h>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using pilotdeck::test::NullEngine;

irr::scene::ISceneNode* child(irr::scene::ISceneNode* node, size_t i)
{
    auto it = node->getChildren().begin();
    for (; i > 0; --i)
        ++it;
    return *it;
}

TEST(Line3DObject, each_segment_gets_a_bar_along_it_and_a_start_block)
{
    NullEngine engine;
    Line3DObject lines(&engine, 0xFF112233, 0.05f, 0.05f);
    const struct {
        const char* label;
        core::Line line;
        float yaw;
        float length;
    } cases[] = {
        {"along x", {0, 0, 1, 0, 1}, 360, 1},
        {"down y: heading 4.712389", {0, 0, 0, -1, 2}, 90, 1},
        {"zero length", {2, 2, 2, 2, 3}, 360, 0.01f},
    };
    std::vector<core::Line> segments;
    for (const auto& c : cases)
        segments.push_back(c.line);
    lines.setSegments(segments);
    ASSERT_EQ(lines.sceneNode()->getChildren().size(), 6u);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].label);
        irr::scene::ISceneNode* bar = child(lines.sceneNode(), 2 * i);
        irr::scene::ISceneNode* block = child(lines.sceneNode(), 2 * i + 1);
        EXPECT_NEAR(bar->getRotation().Y, cases[i].yaw, 1e-3);
        EXPECT_FLOAT_EQ(bar->getScale().X, cases[i].length);
        EXPECT_FLOAT_EQ(bar->getScale().Z, 0.05f);
        EXPECT_FLOAT_EQ(bar->getPosition().Y, 0.025f);
        EXPECT_FLOAT_EQ(bar->getPosition().X, (cases[i].line.startX + cases[i].line.endX) / 2);
        EXPECT_FLOAT_EQ(block->getScale().X, 0.02f);
        EXPECT_FLOAT_EQ(block->getPosition().Y, 0);
        EXPECT_FLOAT_EQ(block->getPosition().Z, cases[i].line.startY);
        auto* mesh = static_cast<irr::scene::IMeshSceneNode*>(bar)->getMesh();
        EXPECT_EQ(static_cast<const irr::video::S3DVertex*>(mesh->getMeshBuffer(0)->getVertices())[0].Color.color,
                  0xFF112233u);
        EXPECT_FALSE(bar->getMaterial(0).Lighting);
    }
    lines.setSegments({});
    EXPECT_TRUE(lines.sceneNode()->getChildren().empty());
}

TEST(Line3DObject, set_size_keeps_minimums)
{
    NullEngine engine;
    Line3DObject lines(&engine, 0xFF000000, 0.05f, 0.05f);
    lines.setSize(0.01f, 0);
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
        path.dotsNode()->render();
        driver->endScene();
        drawn = driver->getPrimitiveCountDrawn();
    }
    NullEngine engine;
    Path3DObject path{&engine};
    irr::u32 drawn = 0;
};

TEST_F(CountingPathFrame, one_dot_mesh_is_drawn_once_per_point)
{
    EXPECT_EQ(path.color(), 0xFF00FF00u);
    irr::scene::IMesh* dot = path.dotsNode()->getMesh();
    ASSERT_EQ(dot->getMeshBufferCount(), 1u);
    const irr::u32 perDot = dot->getMeshBuffer(0)->getIndexCount() / 3;
    const auto points = boost::make_shared<std::vector<core::Location>>(
        std::vector<core::Location>{{1, 2, 0}, {3, 4, 0}, {1, 2, 0}});
    path.setPath(points);
    frame();
    EXPECT_EQ(drawn, 3 * perDot);
    EXPECT_EQ(path.dotsNode()->getPosition(), irr::core::vector3df(1, 0, 2));

    // The list is read at render time.
    points->push_back({7, 8, 0});
    frame();
    EXPECT_EQ(drawn, 4 * perDot);
    EXPECT_EQ(path.dotsNode()->getPosition(), irr::core::vector3df(7, 0, 8));

    path.setPath(boost::make_shared<std::vector<core::Location>>());
    frame();
    EXPECT_EQ(drawn, 0u);
    EXPECT_EQ(path.dotsNode()->getPosition(), irr::core::vector3df(7, 0, 8));
}

TEST_F(CountingPathFrame, a_new_colour_remakes_the_dot_mesh_at_once)
{
    irr::scene::IMesh* before = path.dotsNode()->getMesh();
    path.setColor(0xFF0000FF);
    EXPECT_NE(path.dotsNode()->getMesh(), before);
    const auto* v = static_cast<const irr::video::S3DVertex*>(path.dotsNode()->getMesh()->getMeshBuffer(0)->getVertices());
    EXPECT_EQ(v[0].Color.color, 0xFF0000FFu);
    EXPECT_TRUE(path.dotsNode()->getMaterial(0).Lighting);
    EXPECT_EQ(path.dotsNode()->getAutomaticCulling(), irr::scene::EAC_OFF);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
