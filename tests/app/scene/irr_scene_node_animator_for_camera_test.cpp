/*
 * Checks the view's camera animator and the conversion between camera distance and zoom level. A
 * setter called with false takes effect at once, while with true it sets a target that each
 * frame() approaches. frame() also places the camera around its look-at point from yaw, pitch and
 * distance. Mouse events enter through OnEvent(): a held drag shows at the next frame and is
 * stored after the release, while the wheel changes the level directly.
 */
#include "scene/camera_zoom.h"
#include "scene/irr_scene_node_animator_for_camera.h"

#include "support/app/null_engine.h"

#include <irrlicht/irrlicht.h>

#include <gtest/gtest.h>

namespace vemo::gui::detail::irrhelper {
namespace {

using pilotdeck::test::NullEngine;

void expectNear(const irr::core::vector3df& actual, const irr::core::vector3df& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

TEST(CameraZoom, levels_and_distances_follow_the_step_table)
{
    // Distances between two steps go to a whole level: 3 works out at 10 / 3 - 1 = 2.33 and gives
    // 2, 15 at 1 - 1.5 = -0.5 and gives -1. Two distances can therefore share a level, as 15 and
    // 20 do.
    const struct {
        float distance;
        int level;
    } levels[] = {{70, -6}, {10, 0}, {3, 2}, {15, -1}, {1, 9}, {1000, -99}, {5, 1}, {20, -1}};
    for (const auto& c : levels)
        EXPECT_EQ(zoomLevelOfDistance(c.distance), c.level) << c.distance;
    // The pairs follow 10 / (1 + level) from level 0 up and 10 × (1 - level) below it: level 9
    // gives 1, level -1 gives 20, level -99 gives 1000.
    const struct {
        int level;
        float distance;
    } distances[] = {{1, 5}, {-1, 20}, {0, 10}, {9, 1}, {-99, 1000}};
    for (const auto& c : distances)
        EXPECT_FLOAT_EQ(distanceOfZoomLevel(c.level), c.distance) << c.level;
}

// The view's camera on the null device, 800 × 600 pixels, animated by hand.
class CameraAnimator : public ::testing::Test {
protected:
    CameraAnimator()
    {
        animator = addCameraSceneNodeForView(engine.device(), -200, 100, 1.0f, -1, 70, true);
        // Drags count as fractions of this size, so 80 pixels sideways are a tenth of the window.
        animator->cursor().setWindowSize({800, 600});
        camera = engine.sceneManager()->getActiveCamera();
    }
    ~CameraAnimator() override
    {
        // Detached while the camera still exists, since the engine is destroyed after this body.
        // The drop() then gives back the fixture's own reference.
        animator->detachFromCamera();
        animator->drop();
    }

    // The time is 0 on each call, so easing goes by a fixed share per frame and not by elapsed
    // time.
    void frame() { animator->animateNode(camera, 0); }
    // Presses and releases below leave x and y at 0 and the drags still come out right: the cursor
    // position is taken from move events.
    void mouse(irr::EMOUSE_INPUT_EVENT kind, irr::s32 x = 0, irr::s32 y = 0, float wheel = 0)
    {
        irr::SEvent event;
        event.EventType = irr::EET_MOUSE_INPUT_EVENT;
        event.MouseInput.Event = kind;
        event.MouseInput.X = x;
        event.MouseInput.Y = y;
        event.MouseInput.Wheel = wheel;
        event.MouseInput.ButtonStates = 0;
        event.MouseInput.Shift = event.MouseInput.Control = false;
        lastAnswer = animator->OnEvent(event);
    }
    void lookStraightDown(float distance)
    {
        // All three are set without easing, so a single frame puts the camera in place.
        animator->setYaw(180, false);
        animator->setPitch(90, false);
        animator->setDistance(distance, false);
        frame();
    }

    NullEngine engine;
    IrrSceneNodeAnimatorForCamera* animator;
    irr::scene::ICameraSceneNode* camera;
    bool lastAnswer = false;
};

TEST_F(CameraAnimator, view_camera_has_its_lens_and_the_maya_type)
{
    EXPECT_FLOAT_EQ(camera->getFOV(), 1.0471976f);
    EXPECT_FLOAT_EQ(camera->getNearValue(), 0.1f);
    EXPECT_FLOAT_EQ(camera->getFarValue(), 20000);
    EXPECT_EQ(animator->getType(), irr::scene::ESNAT_CAMERA_MAYA);
    EXPECT_EQ(animator->zoomLevel(), -6);
    // The clone comes with a reference that the caller owns, hence the drop() at the end.
    auto* clone = static_cast<IrrSceneNodeAnimatorForCamera*>(animator->createClone(nullptr, nullptr));
    EXPECT_FLOAT_EQ(clone->getDistance(), 70);
    EXPECT_FLOAT_EQ(clone->getRotateSpeed(), -200);
    clone->drop();
}

TEST_F(CameraAnimator, zoom_steps_clamp_at_both_ends)
{
    animator->setDistance(10, false);
    // From level 0 at distance 10, one step in is level 1 at distance 5; two steps out from there
    // are level -1 at distance 20.
    animator->zoomBy(1);
    EXPECT_FLOAT_EQ(animator->targetDistance(), 5);
    animator->zoomBy(-2);
    EXPECT_FLOAT_EQ(animator->targetDistance(), 20);
    // -1 + 100 would be 99 and stops at 9; further down, 9 - 1000 stops at -99. The view scale is
    // 10 divided by the distance, so it ends at 10 and 0.01.
    animator->zoomBy(100);
    EXPECT_EQ(animator->zoomLevel(), 9);
    EXPECT_FLOAT_EQ(animator->viewScale(), 10);
    animator->zoomBy(1);
    EXPECT_EQ(animator->zoomLevel(), 9);
    animator->zoomBy(-1000);
    EXPECT_EQ(animator->zoomLevel(), -99);
    EXPECT_FLOAT_EQ(animator->targetDistance(), 1000);
    EXPECT_FLOAT_EQ(animator->viewScale(), 0.01f);
}

TEST_F(CameraAnimator, angles_ease_forty_percent_through_the_short_way_without_wrapping)
{
    animator->setYaw(-170, false);
    // From -170 the short way to 170 is -20 degrees. The first frame goes 40 % of that, -8, to
    // -178; the second goes 40 % of the remaining -12, to -182.8, and is not wrapped to 177.2.
    animator->setYaw(170, true);
    frame();
    EXPECT_FLOAT_EQ(animator->currentYaw(), -178);
    frame();
    EXPECT_NEAR(animator->currentYaw(), -182.8f, 1e-4);
    animator->setPitch(90.1f, true);
    animator->setPitch(90, false);
    // A tiny remainder is not eased: 40 % of 0.1 would stop at 90.04, but the frame lands on the
    // target. The distance of 10.0005 below does the same.
    animator->setPitch(90.1f, true);
    frame();
    EXPECT_FLOAT_EQ(animator->currentPitch(), 90.1f);
    animator->setDistance(10, false);
    animator->setDistance(10.0005f, true);
    frame();
    EXPECT_FLOAT_EQ(animator->getDistance(), 10.0005f);
    animator->setDistance(20, true);
    frame();
    EXPECT_NEAR(animator->getDistance(), 14.0004f, 1e-3);
}

TEST_F(CameraAnimator, yaw_180_pitch_90_looks_straight_down_with_engine_x_up)
{
    camera->setTarget({2, 0, 3});
    lookStraightDown(10);
    expectNear(camera->getPosition(), {2, 10, 3});
    expectNear(camera->getTarget(), {2, 0, 3});
    // The view runs along Y here, so Y cannot serve as the up direction and X takes its place.
    expectNear(camera->getUpVector(), {1, 0, 0});
    // yaw 90, pitch 0: T + d·(cos b cos a, sin b, −cos b sin a)
    animator->setYaw(90, false);
    animator->setPitch(0, false);
    frame();
    expectNear(camera->getPosition(), {2, 0, -7});
    expectNear(camera->getUpVector(), {0, 1, 0});
}

TEST_F(CameraAnimator, drags_pan_in_the_ground_plane_and_rotate_by_window_fractions)
{
    lookStraightDown(10);
    // Equal start and end points must not move the target.
    animator->translateByDrag(100, 100, 100, 100);
    expectNear(camera->getTarget(), {0, 0, 0});
    // A whole window width to the right moves the target one distance against
    // the drag: map y (engine Z) points left on the screen.
    animator->translateByDrag(0, 300, 800, 300);
    expectNear(camera->getTarget(), {0, 0, 10});
    animator->translateByDrag(400, 0, 400, 600);
    expectNear(camera->getTarget(), {10, 0, 10});
    // A whole window side turns by 200 degrees, the size of the rotate speed: 180 + 200 = 380,
    // kept without wrapping. Pitch likewise goes from 90 to 290 without a limit.
    animator->rotateByDrag(0, 0, 800, 0);
    EXPECT_FLOAT_EQ(animator->currentYaw(), 380);
    EXPECT_FLOAT_EQ(animator->targetYaw(), 380);
    animator->rotateByDrag(0, 0, 0, 600);
    EXPECT_FLOAT_EQ(animator->currentPitch(), 290);
}

TEST_F(CameraAnimator, a_camera_that_is_not_active_is_left_alone)
{
    lookStraightDown(10);
    // The last argument makes the new camera the active one, so the animator's own camera has to
    // stay put through easing and drags alike.
    engine.sceneManager()->addCameraSceneNode(nullptr, {0, 5, 5}, {0, 0, 0}, -1, true);
    const irr::core::vector3df position = camera->getPosition();
    animator->setYaw(0, true);
    frame();
    animator->translateByDrag(0, 0, 800, 600);
    animator->rotateByDrag(0, 0, 800, 600);
    expectNear(camera->getPosition(), position);
    EXPECT_FLOAT_EQ(animator->currentYaw(), 180);
}

TEST_F(CameraAnimator, held_buttons_rotate_and_pan_over_frames_and_commit_on_release)
{
    lookStraightDown(10);
    mouse(irr::EMIE_MOUSE_MOVED, 400, 300);
    mouse(irr::EMIE_LMOUSE_PRESSED_DOWN);
    EXPECT_TRUE(lastAnswer);
    frame();
    // 40 of 800 pixels at 200 degrees a window turn the view by 10, from 180 to the 190 stored
    // after the release.
    mouse(irr::EMIE_MOUSE_MOVED, 440, 300);
    frame();
    EXPECT_FLOAT_EQ(animator->currentYaw(), 180);  // only drawn, not stored
    mouse(irr::EMIE_LMOUSE_LEFT_UP);
    frame();
    EXPECT_FLOAT_EQ(animator->currentYaw(), 190);
    EXPECT_FLOAT_EQ(animator->targetYaw(), 190);

    lookStraightDown(10);
    mouse(irr::EMIE_RMOUSE_PRESSED_DOWN);
    frame();
    // The cursor was last at 440, so this is again 40 pixels: 40 / 800 of the distance 10 moves
    // the target by 0.5.
    mouse(irr::EMIE_MOUSE_MOVED, 480, 300);
    frame();
    expectNear(camera->getTarget(), {0, 0, 0.5f});
    // Move and release arrive with no frame between them, and the last stretch must still count:
    // 80 pixels since the press make 1.
    mouse(irr::EMIE_MOUSE_MOVED, 520, 300);
    mouse(irr::EMIE_RMOUSE_LEFT_UP);
    frame();
    expectNear(camera->getTarget(), {0, 0, 1});
    // A further frame must not apply the finished drag a second time.
    frame();
    expectNear(camera->getTarget(), {0, 0, 1});
}

TEST_F(CameraAnimator, events_answer_by_kind_and_wheel_steps_by_sign)
{
    const struct {
        irr::EMOUSE_INPUT_EVENT kind;
        bool answer;
    } kinds[] = {{irr::EMIE_MMOUSE_PRESSED_DOWN, true}, {irr::EMIE_MMOUSE_LEFT_UP, true},
                 {irr::EMIE_LMOUSE_DOUBLE_CLICK, false}, {irr::EMIE_RMOUSE_TRIPLE_CLICK, false}};
    for (const auto& c : kinds) {
        mouse(c.kind);
        EXPECT_EQ(lastAnswer, c.answer) << c.kind;
    }
    animator->setDistance(10, false);
    // Only the sign counts: a wheel value of 3 is one step in, and 0 is taken as one step out.
    mouse(irr::EMIE_MOUSE_WHEEL, 0, 0, 3);
    EXPECT_EQ(animator->zoomLevel(), 1);
    mouse(irr::EMIE_MOUSE_WHEEL, 0, 0, 0);
    EXPECT_EQ(animator->zoomLevel(), 0);
    irr::SEvent key;
    // Only the type is filled in, so the animator must turn the event away before it reads
    // anything else.
    key.EventType = irr::EET_KEY_INPUT_EVENT;
    EXPECT_FALSE(animator->OnEvent(key));
    animator->setInputEnabled(false);
    mouse(irr::EMIE_MOUSE_WHEEL, 0, 0, 1);
    EXPECT_FALSE(lastAnswer);
    EXPECT_EQ(animator->zoomLevel(), 0);
}

} // namespace
} // namespace vemo::gui::detail::irrhelper
