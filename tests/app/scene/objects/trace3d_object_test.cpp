#include "scene/objects/trace3d_object.h"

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

class TraceRibbon : public ::testing::Test {
protected:
    std::vector<irr::scene::ISceneNode*> nodes(irr::scene::ESCENE_NODE_TYPE type) const
    {
        std::vector<irr::scene::ISceneNode*> found;
        for (irr::scene::ISceneNode* node : ribbon.sceneNode()->getChildren()) {
            if (node->getType() == type)
                found.push_back(node);
        }
        return found;
    }
    std::vector<irr::scene::ISceneNode*> boxes() const { return nodes(irr::scene::ESNT_CUBE); }
    std::vector<irr::scene::ISceneNode*> discs() const { return nodes(irr::scene::ESNT_ANIMATED_MESH); }

    NullEngine engine;
    Trace3DObject ribbon{&engine};
};

TEST_F(TraceRibbon, fewer_than_two_points_draw_nothing_and_remove_the_old_drawing)
{
    ribbon.setTrace(trace({{0, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(discs().empty());
    for (const auto& points : {trace({{0, 0, 0}}), trace({}), Trace3DObject::Trace()}) {
        ribbon.setTrace(points);
        EXPECT_TRUE(ribbon.sceneNode()->getChildren().empty());
    }
}

TEST_F(TraceRibbon, discs_mark_the_turns_but_never_the_last_point)
{
    ribbon.setTrace(trace({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    ASSERT_EQ(discs().size(), 1u) << "the first comparison is with 100";
    EXPECT_EQ(discs()[0]->getPosition(), irr::core::vector3df(1, 0, 0));

    ribbon.setTrace(trace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}}));
    ASSERT_EQ(boxes().size(), 3u);
    for (irr::scene::ISceneNode* box : boxes())
        EXPECT_FLOAT_EQ(box->getScale().X, 1);
    ASSERT_EQ(discs().size(), 2u);
    EXPECT_EQ(discs()[0]->getPosition(), irr::core::vector3df(1, 0, 0));
    EXPECT_EQ(discs()[1]->getPosition(), irr::core::vector3df(1, 0, 1));
    EXPECT_NEAR(boxes()[1]->getRotation().Y, 270, 1e-3);
    EXPECT_EQ(boxes()[1]->getPosition(), irr::core::vector3df(1, 0.025f, 0.5f));
}

TEST_F(TraceRibbon, identical_points_give_a_short_box_and_several_traces_share_the_node)
{
    ribbon.setPoints({trace({{2, 2, 0}, {2, 2, 0}}), trace({{0, 0, 0}, {0, 1, 0}})});
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_FLOAT_EQ(boxes()[0]->getScale().X, 0.01f);
    EXPECT_NEAR(boxes()[0]->getRotation().Y, 360, 1e-3);
}

TEST_F(TraceRibbon, set_size_keeps_minimums)
{
    ribbon.setSize(0.01f, 0);
    EXPECT_FLOAT_EQ(ribbon.width(), 0.02f);
    EXPECT_FLOAT_EQ(ribbon.height(), 0.01f);
    ribbon.setColor(0xFF0000FF);
    ribbon.setTrace(trace({{0, 0, 0}, {1, 0, 0}}));
    auto* box = static_cast<irr::scene::IMeshSceneNode*>(boxes()[0]);
    EXPECT_FLOAT_EQ(box->getScale().Z, 0.02f);
    EXPECT_EQ(static_cast<const irr::video::S3DVertex*>(box->getMesh()->getMeshBuffer(0)->getVertices())[0].Color.color,
              0xFF0000FFu);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
