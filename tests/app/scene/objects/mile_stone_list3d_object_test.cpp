/*
 * Sets milestone lists on the null engine and checks that each entry gets a container with one
 * dart-shaped pin whose tip rests on the milestone. Chosen points of the dart are carried through
 * the pin's and the milestone's transforms and compared in the list's frame.
 */
#include "scene/objects/mile_stone3d_object.h"
#include "scene/objects/mile_stone_list3d_object.h"

#include "app/scene/objects/mesh_checks.h"
#include "scene/objects/sharp_arrow_ii3d_object.h"
#include "support/app/null_engine.h"

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using pilotdeck::test::NullEngine;
using test::expectNear;

// A point of the pin's dart in the list's engine frame.
irr::core::vector3df inList(const Object3DContainer& milestone, const irr::core::vector3df& local)
{
    irr::scene::ISceneNode* pin = milestone.children().at(0)->sceneNode();
    irr::core::vector3df point = local;
    // The pin's transform must come first, since its result is in the milestone's frame, which the
    // next step expects.
    pin->getRelativeTransformation().transformVect(point);
    milestone.sceneNode()->getRelativeTransformation().transformVect(point);
    return point;
}

TEST(MileStoneList3DObject, pins_touch_the_ground_at_each_milestone)
{
    NullEngine engine;
    MileStoneList3DObject list(&engine);
    list.setMilestones({});
    EXPECT_EQ(list.childCount(), 0u);
    // The repeated point must give a second pin, not be merged with the first.
    list.setMilestones({{2, 3, 0}, {2, 3, 0}, {-1, 0, 0.5}});
    ASSERT_EQ(list.childCount(), 3u);
    const auto& first = dynamic_cast<const Object3DContainer&>(*list.children()[0]);
    ASSERT_EQ(first.childCount(), 1u);
    const auto pin = boost::dynamic_pointer_cast<SharpArrowII3DObject>(first.children()[0]);
    ASSERT_TRUE(pin);
    EXPECT_EQ(pin->color(), 0xFF9B03FCu);
    EXPECT_TRUE(test::allVerticesHave(test::meshOf(pin->sceneNode())->getMeshBuffer(0), 0xFF9B03FC));
    // Tip, notch and wings of the dart (engine axes: map y is Z).
    expectNear(inList(first, {1, 0, 0}), {2, 0, 3});
    // The dart is scaled by 0.3 and points down: the tip at local x = 1 is at height 0, the notch
    // at 0.3. A wing at (-0.2, 0, -0.6) rises another 0.06 to 0.36 and moves 0.18 sideways, from 3
    // to 2.82.
    expectNear(inList(first, {0, 0, 0}), {2, 0.3f, 3});
    expectNear(inList(first, {-0.2f, 0, -0.6f}), {2, 0.36f, 2.82f});
    expectNear(inList(first, {-0.2f, 0, 0.6f}), {2, 0.36f, 3.18f});
    const auto& second = dynamic_cast<const Object3DContainer&>(*list.children()[1]);
    expectNear(inList(second, {1, 0, 0}), {2, 0, 3});
    expectNear(inList(dynamic_cast<const Object3DContainer&>(*list.children()[2]), {1, 0, 0}), {-1, 0.5f, 0});
    // A new list replaces the old pins instead of adding to them.
    list.setMilestones({{0, 0, 0}});
    EXPECT_EQ(list.childCount(), 1u);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
