/*
 * Checks that one layer can hold 3D objects for several views and hand each view just its own, and
 * that a layer object passes visibility and placement on to the 3D object it shares. The layer
 * tests put boxes for two null views into one layer, then filter them by view, hide them, drop one
 * view's share or clear them all. Pointers are compared, so both identity and order count. The
 * layer object tests read the outcome back from the scene node.
 */
#include "host_api/layers/layer_base.h"

#include "layers/layer_object.h"
#include "scene/objects/object3d_base.h"
#include "support/app/null_view.h"
#include "support/app/stand_in_objects.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using pilotdeck::test::BoxObject3D;
using Object3DPtr = ILayer::Object3DPtr;
using FrontEnd = ILayer::FrontEnd;

// A layer that holds what the test gives it, as the host layers do at attach.
class HoldingLayer : public LayerBase {
public:
    HoldingLayer() : LayerBase("test.holding", "Holding", true) {}
    // Returns the 3D object and not its wrapper, since objects() hands out 3D objects and the
    // tests compare with those. Without an object it makes a box for the same view.
    Object3DPtr hold(FrontEnd* frontEnd, Object3DPtr object = nullptr)
    {
        if (!object) object = BoxObject3D::make(frontEnd);
        holdObject(boost::make_shared<LayerObject>(frontEnd, object));
        return object;
    }
};

class LayerBaseTest : public ::testing::Test {
protected:
    // The two pointers below are taken from the views, so the views must be declared first. The
    // layer comes last and is therefore destroyed while both views still exist.
    NullView first_;
    NullView second_;
    FrontEnd* const a_ = first_.frontEnd();
    FrontEnd* const b_ = second_.frontEnd();
    HoldingLayer layer_;
};

TEST_F(LayerBaseTest, each_view_gets_only_its_own_objects_in_held_order)
{
    // Held in the order a, b, a: filtering for the first view has to skip b1 and still put a1
    // before a2.
    const Object3DPtr a1 = layer_.hold(a_), b1 = layer_.hold(b_), a2 = layer_.hold(a_);
    EXPECT_THAT(layer_.objects(a_), ElementsAre(a1, a2));
    EXPECT_THAT(layer_.objects(b_), ElementsAre(b1));
    NullView third;
    EXPECT_THAT(layer_.objects(third.frontEnd()), IsEmpty());
}

TEST_F(LayerBaseTest, a_hidden_layer_returns_nothing_but_keeps_and_shows_its_objects_again)
{
    const Object3DPtr a1 = layer_.hold(a_), b1 = layer_.hold(b_);
    layer_.setVisible(false);
    EXPECT_FALSE(layer_.isVisible());
    EXPECT_THAT(layer_.objects(a_), IsEmpty());
    EXPECT_THAT(layer_.objects(b_), IsEmpty());
    // Both views' nodes were hidden at once; one added later keeps its own state.
    EXPECT_FALSE(a1->sceneNode()->isVisible());
    EXPECT_FALSE(b1->sceneNode()->isVisible());
    const Object3DPtr later = layer_.hold(a_);
    EXPECT_TRUE(later->sceneNode()->isVisible());

    layer_.setVisible(true);
    // The object held while the layer was hidden now follows a1: hiding stops the handing out, not
    // the keeping.
    EXPECT_THAT(layer_.objects(a_), ElementsAre(a1, later));
    EXPECT_THAT(layer_.objects(b_), ElementsAre(b1));
    EXPECT_TRUE(b1->sceneNode()->isVisible());
}

TEST_F(LayerBaseTest, dropping_one_views_objects_leaves_the_others_in_their_order)
{
    // The layer ends up holding b1, a, b2, a, b3, so the removal has to take out the second and
    // fourth entries and close both gaps.
    const Object3DPtr b1 = layer_.hold(b_);
    layer_.hold(a_);
    const Object3DPtr b2 = layer_.hold(b_);
    layer_.hold(a_);
    const Object3DPtr b3 = layer_.hold(b_);
    layer_.removeRobotObjects(a_);
    // The second call finds nothing left for this view and must not touch the other one.
    layer_.removeRobotObjects(a_);
    EXPECT_THAT(layer_.objects(a_), IsEmpty());
    EXPECT_THAT(layer_.objects(b_), ElementsAre(b1, b2, b3));

    layer_.clearObjects();
    EXPECT_THAT(layer_.objects(b_), IsEmpty());
}

TEST_F(LayerBaseTest, the_layer_keeps_its_id_name_and_starting_visibility)
{
    const LayerBase hidden("test.hidden", "Hidden", false);
    EXPECT_EQ(hidden.id(), "test.hidden");
    EXPECT_EQ(hidden.name(), "Hidden");
    EXPECT_FALSE(hidden.isVisible());
}

TEST(LayerObjectTest, the_wrapped_object_is_shared_and_outlives_the_layer_object)
{
    NullView view;
    const Object3DPtr box = BoxObject3D::make(view.frontEnd());
    boost::weak_ptr<robot_platforms::kairon::gui::obj::Object3DBase> watched = box;
    auto object = boost::make_shared<LayerObject>(view.frontEnd(), box);
    // Two calls must give one and the same pointer: the wrapped object is shared, not made anew
    // for each call.
    EXPECT_EQ(object->object3D(), object->object3D());
    EXPECT_EQ(object->object3D(), box);
    const Object3DPtr kept = object->object3D();
    object.reset();
    EXPECT_FALSE(watched.expired());
    EXPECT_NE(kept->sceneNode(), nullptr);
}

TEST(LayerObjectTest, visibility_and_placement_reach_the_wrapped_object)
{
    NullView view;
    const Object3DPtr box = BoxObject3D::make(view.frontEnd());
    LayerObject object(view.frontEnd(), box);
    EXPECT_EQ(object.frontEnd(), view.frontEnd());
    object.setPose(core::Pose{1, 2, 3, 0, 0, 0});
    object.setVisible(false);
    EXPECT_FALSE(box->sceneNode()->isVisible());
    object.setVisible(true);
    EXPECT_TRUE(box->sceneNode()->isVisible());
    // The 3D object maps the map axes (z up) to the engine's (y up).
    EXPECT_EQ(box->sceneNode()->getPosition(), irr::core::vector3df(1, 3, 2));
    object.setPosition(core::Location{4, 5, 6});
    EXPECT_EQ(box->sceneNode()->getPosition(), irr::core::vector3df(4, 6, 5));
    // Scale follows the same swap of axes: (1, 2, 3) comes out as (1, 3, 2).
    object.setScale(irr::core::vector3df(1, 2, 3));
    EXPECT_EQ(box->sceneNode()->getScale(), irr::core::vector3df(1, 3, 2));
    // The first angle turns about the map's up axis, in radians. Swapping y and z also reverses
    // the sense of rotation, so a quarter turn arrives as -90 degrees about the engine's Y.
    object.setRotation(core::Rotation{3.141592653589793 / 2, 0, 0});
    EXPECT_NEAR(box->sceneNode()->getRotation().Y, -90, 1e-3);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
