/*
 * Checks where two kinds of text object place their scene nodes and who holds those nodes.
 * Positions go in with z as the height and come out in the engine's axes, where Y is the height. A
 * new object's node has no parent; adding the object to a container hangs the node under the
 * container's node.
 */
#include "scene/objects/text_billboard3d_object.h"
#include "scene/objects/text_by3d_pos_object.h"

#include "app/scene/objects/mesh_checks.h"
#include "scene/objects/object3d_container.h"
#include "support/app/null_engine.h"

#include <irrlicht/IBillboardTextSceneNode.h>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using pilotdeck::test::NullEngine;
using test::expectNear;

TEST(TextBy3dPosObject, anchors_in_engine_axes_and_waits_for_a_container)
{
    NullEngine engine;
    const auto text = TextBy3dPosObject::create(&engine, {L"7(1400)", nullptr, 0xFF000000, {1, 2, 0.3}});
    irr::scene::ISceneNode* node = text->sceneNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getType(), irr::scene::ESNT_TEXT);
    // The last two coordinates change places: {1, 2, 0.3} becomes {1, 0.3, 2}.
    expectNear(node->getPosition(), {1, 0.3f, 2});
    EXPECT_EQ(node->getParent(), nullptr);
    // Without a parent there is a single reference to the node; a second one here would have no
    // visible owner.
    EXPECT_EQ(node->getReferenceCount(), 1);
    Object3DContainer container(&engine);
    container.addChild(text);
    EXPECT_EQ(node->getParent(), container.sceneNode());
}

TEST(TextBillboard3DObject, is_a_sized_billboard_at_its_centre)
{
    NullEngine engine;
    TextBillboard3DObject text(&engine, {L"dock", nullptr, {0.8f, 0.2f}, 0xFF000000, {3, -1, 0.5}, 0xFFFFFFFF,
                                         0xFF808080});
    auto* node = static_cast<irr::scene::IBillboardTextSceneNode*>(text.sceneNode());
    ASSERT_NE(node, nullptr);
    expectNear(node->getPosition(), {3, 0.5f, -1});
    EXPECT_EQ(node->getSize(), irr::core::dimension2df(0.8f, 0.2f));
    irr::video::SColor top;
    irr::video::SColor bottom;
    node->getColor(top, bottom);
    // The two colours passed in differ, so swapping top and bottom would already show in this one
    // value.
    EXPECT_EQ(bottom.color, 0xFF808080u);
    EXPECT_EQ(node->getParent(), nullptr);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
