/*
 * Checks the base of the scene objects on the null engine: how poses, scales and hits pass between
 * robot axes and engine axes, how containers keep their child list in step with the engine's node
 * tree, and how the container node is drawn and cloned. Robot z is the engine's vertical Y and
 * robot y is its Z. A child is tracked in three places, namely the container's list, the child's
 * parent pointer and the engine node's parent, and the container cases check where these agree and
 * where they may differ.
 */
#include "scene/objects/container_scene_node.h"
#include "scene/objects/object3d_container.h"
#include "scene/objects/quaternion_to_node_rotation.h"
#include "scene/objects/root_object3d_container.h"

#include "app/scene/objects/mesh_checks.h"
#include "support/app/null_engine.h"
#include "support/app/stand_in_objects.h"

#include <boost/make_shared.hpp>
#include <irrlicht/irrlicht.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using pilotdeck::test::BoxObject3D;
using pilotdeck::test::NodelessObject3D;
using pilotdeck::test::NullEngine;
using test::expectNear;
using test::pi;

// What the engine's nodes give back, through floats, degrees and quaternions.
constexpr double nodeTolerance = 1e-4;

// The pose is in robot axes and radians; the expected position and rotation are the node's, in
// engine axes and degrees.
struct PoseCase {
    const char* label;
    core::Pose pose;
    irr::core::vector3df position;
    irr::core::vector3df rotation;
};

TEST(Object3DBase, pose_maps_robot_axes_to_engine_axes_and_back)
{
    // Yaw turns about the engine's Y and roll about its X, both with the sign reversed, while
    // pitch goes to Z with its sign kept: pitch pi/4 and roll pi/6 give (-30, 0, 45).
    const PoseCase cases[] = {
        {"yaw quarter turn", {1, 2, 3, pi / 2, 0, 0}, {1, 3, 2}, {0, -90, 0}},
        {"ground pose", {1, 2, 0, pi / 2, 0, 0}, {1, 0, 2}, {0, -90, 0}},
        {"pitch and roll", {-4, 0.5, 1, 0, pi / 4, pi / 6}, {-4, 1, 0.5}, {-30, 0, 45}},
        {"negative yaw", {0, -7, 0, -pi, 0, 0}, {0, 0, -7}, {0, 180, 0}},
    };
    NullEngine engine;
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.label);
        BoxObject3D object(&engine, 1, 0xFFFFFFFF);
        EXPECT_FALSE(object.isDirty());
        object.setPose(c.pose);
        EXPECT_TRUE(object.isDirty());
        expectNear(object.sceneNode()->getPosition(), c.position, nodeTolerance);
        expectNear(object.sceneNode()->getRotation(), c.rotation, nodeTolerance);
        const core::Pose back = object.pose();
        EXPECT_NEAR(back.x, c.pose.x, 1e-6);
        EXPECT_NEAR(back.y, c.pose.y, 1e-6);
        EXPECT_NEAR(back.z, c.pose.z, 1e-6);
        // Reading back is held to a tighter tolerance than the node's values, and a yaw of -pi
        // must return as -pi, not as the equivalent +pi.
        EXPECT_NEAR(back.yaw, c.pose.yaw, 1e-6);
        EXPECT_NEAR(back.pitch, c.pose.pitch, 1e-6);
        EXPECT_NEAR(back.roll, c.pose.roll, 1e-6);
    }
}

TEST(Object3DBase, scale_swaps_y_and_z_both_ways)
{
    NullEngine engine;
    BoxObject3D object(&engine, 1, 0xFFFFFFFF);
    // Robot (2, 3, 4) is stored on the node as (2, 4, 3), and the getter swaps back.
    object.setScale({2, 3, 4});
    expectNear(object.sceneNode()->getScale(), {2, 4, 3}, nodeTolerance);
    expectNear(object.scale(), {2, 3, 4}, nodeTolerance);
    object.setUniformScale(5);
    expectNear(object.scale(), {5, 5, 5}, nodeTolerance);
    // This setter takes engine angles in degrees as they are, without any change of axes.
    object.setNodeRotation({10, 20, 30});
    expectNear(object.sceneNode()->getRotation(), {10, 20, 30}, nodeTolerance);
}

TEST(Object3DBase, without_a_node_setters_do_nothing_and_getters_give_defaults)
{
    NullEngine engine;
    NodelessObject3D object(&engine);
    // None of these calls may crash or set the dirty flag when there is no node to change.
    object.setPose({1, 2, 3, 1, 1, 1});
    object.setPosition({1, 2, 3});
    object.setRotation({1, 2, 3});
    object.setNodeRotation({1, 2, 3});
    object.setScale({2, 2, 2});
    object.setUniformScale(3);
    object.setVisible(true);
    EXPECT_FALSE(object.isDirty());
    EXPECT_FALSE(object.isVisible());
    expectNear(object.scale(), {1, 1, 1}, nodeTolerance);
    EXPECT_EQ(object.pose(), core::Pose{});
    // The output starts with values no result would give, which shows that a miss leaves it
    // untouched.
    irr::core::vector3df hit(7, 7, 7);
    EXPECT_FALSE(object.hitTest({0, 0, 10, 0, 0, -10}, hit));
    expectNear(hit, {7, 7, 7}, nodeTolerance);
    // Unlike the setters, markDirty sets the flag even without a node, although it returns false.
    EXPECT_FALSE(object.markDirty(0));
    EXPECT_TRUE(object.isDirty());
    EXPECT_EQ(object.unitValue(), 1.0f);
}

TEST(Object3DContainer, adding_twice_lists_twice_and_one_remove_erases_both)
{
    NullEngine engine;
    Object3DContainer container(&engine);
    const auto child = BoxObject3D::make(&engine);
    container.addChild(child);
    container.addChild(child);
    EXPECT_EQ(container.childCount(), 2u);
    // The container's list takes the duplicate, but an engine node has a single place under its
    // parent, so the two counts differ.
    EXPECT_EQ(container.sceneNode()->getChildren().size(), 1u);
    EXPECT_EQ(child->parentContainer(), &container);
    container.removeChild(child);
    EXPECT_EQ(container.childCount(), 0u);
    EXPECT_EQ(child->parentContainer(), nullptr);
    EXPECT_EQ(child->sceneNode()->getParent(), nullptr);
}

// A model whose mesh failed to load has no node to hang into the scene.
TEST(Object3DContainer, a_child_without_an_engine_node_stays_out_and_the_others_keep_their_order)
{
    NullEngine engine;
    RootObject3DContainer root(&engine);
    const auto before = BoxObject3D::make(&engine);
    const auto nodeless = boost::make_shared<NodelessObject3D>(&engine);
    const auto after = BoxObject3D::make(&engine);
    // A braced list needs one element type, hence the explicit conversion of the nodeless child to
    // the base pointer.
    for (const auto& child : {before, boost::shared_ptr<Object3DBase>(nodeless), after})
        root.addChild(child);
    EXPECT_EQ(root.children(), (std::vector<boost::shared_ptr<Object3DBase>>{before, after}));
    EXPECT_EQ(root.sceneNode()->getChildren().size(), 2u);
    EXPECT_EQ(nodeless->parentContainer(), nullptr);
    // Removing an object that was never taken in must leave the list as it is.
    root.removeChild(nodeless);
    EXPECT_EQ(root.childCount(), 2u);
}

TEST(Object3DContainer, moving_a_child_leaves_the_old_list_entry_which_remove_then_keeps)
{
    NullEngine engine;
    Object3DContainer a(&engine);
    Object3DContainer b(&engine);
    const auto child = BoxObject3D::make(&engine);
    a.addChild(child);
    // Adding to b moves the engine node and the parent pointer, but a is not told and goes on
    // listing the child.
    b.addChild(child);
    EXPECT_EQ(child->sceneNode()->getParent(), b.sceneNode());
    EXPECT_EQ(child->parentContainer(), &b);
    EXPECT_EQ(a.childCount(), 1u);
    // The child's parent is b by now, so a's remove does nothing: its old entry stays and b keeps
    // the child.
    a.removeChild(child);
    EXPECT_EQ(a.childCount(), 1u);
    EXPECT_EQ(child->parentContainer(), &b);
    EXPECT_EQ(child->sceneNode()->getParent(), b.sceneNode());
}

TEST(Object3DContainer, remove_all_detaches_every_child_and_destruction_clears_parents)
{
    NullEngine engine;
    const auto first = BoxObject3D::make(&engine);
    const auto second = BoxObject3D::make(&engine);
    {
        Object3DContainer container(&engine);
        container.addChild(first);
        container.addChild(second);
        container.removeAllChildren();
        EXPECT_EQ(container.childCount(), 0u);
        EXPECT_TRUE(container.sceneNode()->getChildren().empty());
        EXPECT_EQ(first->parentContainer(), nullptr);
        // The child is added once more so that the container is destroyed while it still holds
        // one.
        container.addChild(first);
    }
    EXPECT_EQ(first->parentContainer(), nullptr);
    EXPECT_EQ(first->sceneNode()->getParent(), nullptr);
    // One reference means that only the object itself still holds its node; the container's engine
    // node has let go of it.
    EXPECT_EQ(first->sceneNode()->getReferenceCount(), 1);
}

TEST(RootObject3DContainer, hangs_under_the_scene_root_and_leaves_it_when_deleted)
{
    NullEngine engine;
    irr::scene::ISceneNode* sceneRoot = engine.sceneManager()->getRootSceneNode();
    // The scene root may already have children, so the final count is compared with this one
    // instead of zero.
    const auto before = sceneRoot->getChildren().size();
    {
        RootObject3DContainer root(&engine);
        EXPECT_EQ(root.sceneNode()->getParent(), sceneRoot);
        EXPECT_EQ(root.sceneNode()->getType(), irr::scene::ESNT_EMPTY);
        root.addChild(BoxObject3D::make(&engine));
        EXPECT_EQ(root.childCount(), 1u);
    }
    EXPECT_EQ(sceneRoot->getChildren().size(), before);
}

TEST(Object3DBase, hit_test_gives_the_node_a_lasting_box_selector_and_answers_in_robot_axes)
{
    NullEngine engine;
    RootObject3DContainer root(&engine);
    const auto box = BoxObject3D::make(&engine, 2);
    root.addChild(box);
    box->setPosition({3, 4, 0});
    // No frame is drawn here to refresh the absolute transforms, so it is done by hand, parent
    // first because the child's result builds on it.
    root.sceneNode()->updateAbsolutePosition();
    box->sceneNode()->updateAbsolutePosition();
    EXPECT_EQ(box->sceneNode()->getTriangleSelector(), nullptr);
    irr::core::vector3df hit(9, 9, 9);
    // Straight down onto the box's top at robot (3, 4), engine height 1.
    ASSERT_TRUE(box->hitTest({3, 4, 10, 3, 4, -10}, hit));
    expectNear(hit, {3, 4, 1}, nodeTolerance);
    EXPECT_NE(box->sceneNode()->getTriangleSelector(), nullptr);
    hit = {9, 9, 9};
    EXPECT_FALSE(box->hitTestScene({30, 40, 10, 30, 40, -10}, hit));
    expectNear(hit, {9, 9, 9}, nodeTolerance);
    // The offset of 0.5 is still within the box's half edge of 1, so the line meets the top away
    // from its centre.
    EXPECT_TRUE(box->hitTestScene({3.5, 4.5, 10, 3.5, 4.5, -10}, hit));
    expectNear(hit, {3.5, 4.5, 1}, nodeTolerance);
}

// Records the pass in which the scene manager draws it.
class RecordingContainerNode : public ContainerSceneNode {
public:
    using ContainerSceneNode::ContainerSceneNode;
    // Nothing is drawn; a visit by the scene manager only leaves its pass in the list.
    void render() override { passes.push_back(SceneManager->getSceneNodeRenderPass()); }
    std::vector<irr::scene::E_SCENE_NODE_RENDER_PASS> passes;
};

TEST(ContainerSceneNode, registers_for_the_automatic_pass_with_culling_off)
{
    NullEngine engine;
    auto* node = new RecordingContainerNode(engine.sceneManager()->getRootSceneNode(), engine.sceneManager(), 5);
    // The scene root holds the node from construction on, so it stays usable after the local
    // reference is dropped, as long as it is attached.
    node->drop();
    EXPECT_EQ(node->getAutomaticCulling(), irr::scene::EAC_OFF);
    EXPECT_EQ(node->getBoundingBox(), irr::core::aabbox3df(-1, -1, -1, 1, 1, 1));
    engine.sceneManager()->addCameraSceneNode(nullptr, {0, 0, -1000}, {0, 0, 0});
    node->setPosition({0, 5000, 0});  // far outside the view, yet drawn
    engine.sceneManager()->drawAll();
    // The automatic pass sorts a node without materials into the solid one.
    EXPECT_EQ(node->passes, std::vector<irr::scene::E_SCENE_NODE_RENDER_PASS>{irr::scene::ESNRP_SOLID});
    // A hidden node is not registered, so the second frame must not add an entry.
    node->setVisible(false);
    engine.sceneManager()->drawAll();
    EXPECT_EQ(node->passes.size(), 1u);

    // With no parent given, the copy goes under the original's parent. Its single reference is
    // that parent's, so the test has nothing to drop.
    irr::scene::ISceneNode* copy = static_cast<ContainerSceneNode*>(node)->clone(nullptr, nullptr);
    EXPECT_EQ(copy->getParent(), node->getParent());
    EXPECT_EQ(copy->getID(), 5);
    EXPECT_EQ(copy->getReferenceCount(), 1);
}

struct QuaternionCase {
    const char* label;
    double x, y, z, w;
    irr::core::vector3df rotation;
};

TEST(QuaternionToNodeRotation, mirrors_the_axis_into_engine_axes)
{
    // A quarter turn has the half angle of 45 degrees, whose sine and cosine are both sqrt(0.5).
    const double h = std::sqrt(0.5);
    // The components are x, y, z, w in robot axes. A w of 2 is no cosine, and the expected result
    // is then no rotation instead of an undefined angle. The pitch case sits where Euler angles
    // become ambiguous and must still give the whole turn on one axis.
    const QuaternionCase cases[] = {
        {"identity", 0, 0, 0, 1, {0, 0, 0}},
        {"yaw 90 about robot z", 0, 0, h, h, {0, -90, 0}},
        {"roll 90 about robot x", h, 0, 0, h, {-90, 0, 0}},
        {"w out of range", 0, 0, 1, 2, {0, 0, 0}},
        {"gimbal: pitch 90 about robot y", 0, h, 0, h, {0, 0, -90}},
    };
    for (const QuaternionCase& c : cases) {
        SCOPED_TRACE(c.label);
        expectNear(quaternionToNodeRotation(c.x, c.y, c.z, c.w), c.rotation, nodeTolerance);
    }
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
