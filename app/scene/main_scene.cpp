/*
 * Shows the host's content in the 3D view and keeps the camera on the robot when asked. Each
 * update fetches a frame from the content, matches the root container's children to it, refreshes
 * the HUD and, if the follow flag is set, moves the camera target. The tracking mode is the
 * scene's own state; applyTrackingMode turns it into the front end's follow flags and camera
 * requests, and followRobot reads those flags each frame.
 */
#include "scene/main_scene.h"

#include "scene/irr_scene_node_animator_for_camera.h"
#include "scene/irr_visual_front_end_impl.h"
#include "scene/objects/root_object3d_container.h"
#include "scene/scene_content.h"

#include <algorithm>
#include <cmath>

namespace vemo::robot_platforms::kairon::gui {
namespace {

constexpr double degreesPerRadian = 180 / 3.141592653589793;
constexpr irr::u32 mainClearColor = 0xFF7F7F7F;

// Compares pointers: two objects with equal content still count as different.
bool contains(const std::vector<boost::shared_ptr<obj::Object3DBase>>& list,
              const boost::shared_ptr<obj::Object3DBase>& object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}

} // namespace

void MainScene::activate()
{
    // Takes the mode back from the front end's flags before applyTrackingMode, at the end, writes
    // them from the mode; otherwise a new scene would lose the follow state.
    if (frontEnd_->followFlag())
        trackingMode_ = frontEnd_->headingLockFlag() ? 2 : 1;
    SceneBase::activate();
    frontEnd_->setClearColor(mainClearColor);
    if (SceneContent* content = frontEnd_->sceneContent()) {
        for (const auto& object : content->attach(frontEnd_->robotData(), frontEnd_))
            frontEnd_->rootContainer()->addChild(object);
    }
    createHud();
    applyTrackingMode();
}

void MainScene::update(const Viewport&)
{
    core::Pose robot;
    boost::optional<HudValues> hud;
    if (SceneContent* content = frontEnd_->sceneContent()) {
        SceneFrame frame = content->frame(frontEnd_->robotData(), frontEnd_);
        syncObjects(frame.objects);
        robot = frame.trackedPose;
        hud = std::move(frame.hud);
    }
    updateHud(hud);
    if (frontEnd_->followFlag())
        followRobot(robot);
}

// New objects join the root in the frame's order; objects the frame lacks leave.
void MainScene::syncObjects(const std::vector<boost::shared_ptr<obj::Object3DBase>>& wanted)
{
    obj::RootObject3DContainer* root = frontEnd_->rootContainer();
    // A copy, so adding and removing children below does not disturb either loop.
    const auto present = root->children();
    for (const auto& object : wanted) {
        if (!contains(present, object))
            root->addChild(object);
    }
    for (const auto& object : present) {
        if (!contains(wanted, object))
            root->removeChild(object);
    }
}

void MainScene::followRobot(const core::Pose& robot)
{
    vemo::gui::detail::irrhelper::IrrSceneNodeAnimatorForCamera* camera = frontEnd_->cameraAnimator();
    const float pitch = camera->currentPitch();
    const float distance = camera->getDistance();
    float x = static_cast<float>(robot.x);
    float y = static_cast<float>(robot.y);
    if (frontEnd_->headingLockFlag()) {
        // Closes a fifth of the gap per frame, so a change of pitch shifts the view gradually:
        // from 45 toward 90 the first step gives 54.
        smoothedPitch_ += (pitch - smoothedPitch_) * 0.2f;
        // Aims ahead of the robot to show more of the way in front of it. At pitch 45 and distance
        // 4 that is 1.41; straight from above it is 0.
        const double ahead = std::cos(smoothedPitch_ / degreesPerRadian) * 0.5 * distance;
        x = static_cast<float>(x + std::cos(robot.yaw) * ahead);
        y = static_cast<float>(y + std::sin(robot.yaw) * ahead);
        // Puts the heading at the top of the picture: robot yaw 0 gives 180, a quarter turn gives
        // 90. Set without easing, so the view turns with the robot without lag.
        camera->setYaw(static_cast<float>(180 - robot.yaw * degreesPerRadian), false);
    }
    frontEnd_->lookAt(x, y);
}

void MainScene::layout(const Viewport& viewport)
{
    const irr::s32 h = viewport.getHeight();
    if (firstText_)
        firstText_->setRelativePosition(irr::core::position2di(6, h - 32));
    if (secondText_)
        secondText_->setRelativePosition(irr::core::position2di(6, h - 16));
    // The tracking-mode button sits in the bottom-right corner, as far in as the text.
    if (trackingButton_) {
        // A 40 by 40 button in a viewport of 800 by 600 lands at (754, 554).
        const irr::core::rect<irr::s32> button = trackingButton_->getRelativePosition();
        trackingButton_->setRelativePosition(irr::core::position2di(viewport.getWidth() - button.getWidth() - 6,
                                                                    h - button.getHeight() - 6));
    }
}

// Undoes activate, with the base class last. The content is detached while its objects are still
// children of the root.
void MainScene::deactivate()
{
    releaseHud();
    if (SceneContent* content = frontEnd_->sceneContent())
        content->detach(frontEnd_);
    frontEnd_->rootContainer()->removeAllChildren();
    SceneBase::deactivate();
}

bool MainScene::screenToMap(irr::s32 x, irr::s32 y, float out[2])
{
    irr::core::line3df ray;
    if (!frontEnd_->pickRay(x, y, ray))
        return false;
    SceneContent* content = frontEnd_->sceneContent();
    irr::core::vector3df hit;
    if (!content || !content->hitMap(frontEnd_, ray, hit))
        return false;
    // The ray was in robot axes, so X and Y of the hit are the map position. On failure out keeps
    // its old values.
    out[0] = hit.X;
    out[1] = hit.Y;
    return true;
}

// A mode outside 0 to 2 is stored but changes neither flags nor camera; the next cycle then leads
// to 0.
void MainScene::setTrackingMode(int mode)
{
    trackingMode_ = mode;
    applyTrackingMode();
}

void MainScene::cycleTrackingMode()
{
    trackingMode_ = trackingMode_ == 0 ? 1 : trackingMode_ == 1 ? 2 : 0;
    applyTrackingMode();
}

// Runs on activation and on a mode change, not per frame, so the user can still zoom and tilt
// within a mode.
void MainScene::applyTrackingMode()
{
    vemo::gui::detail::irrhelper::IrrSceneNodeAnimatorForCamera* camera = frontEnd_->cameraAnimator();
    switch (trackingMode_) {
    case 0:
        frontEnd_->setFollowFlags(false, false);
        // With pitch 90 this is a view from straight above with the map's +y at the top. The
        // target stays where it was.
        camera->setYaw(90, true);
        camera->setPitch(90, true);
        camera->setDistance(10, true);
        break;
    case 1:
        frontEnd_->setFollowFlags(true, false);
        // The yaw is left alone, so the user chooses the side from which the robot is followed.
        camera->setPitch(45, true);
        camera->setDistance(4, true);
        break;
    case 2:
        // No yaw is requested here because followRobot sets it each frame from the robot's
        // heading.
        frontEnd_->setFollowFlags(true, true);
        camera->setPitch(90, true);
        camera->setDistance(3, true);
        break;
    default:
        break;
    }
}

} // namespace vemo::robot_platforms::kairon::gui
