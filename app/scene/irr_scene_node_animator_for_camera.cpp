/*
 * Turns mouse state and requested angles and distances into the position, target and up vector of
 * one engine camera. Requests write target values; animateNode eases the current values toward
 * them once per frame, adds a held button's drag and hands the result to place, which writes the
 * camera. OnEvent records only buttons and pointer for the next frame, apart from the wheel, while
 * translateByDrag and rotateByDrag carry out a whole drag at once. The orbit centre is kept in the
 * camera's own target, so setting it there moves the orbit.
 */
#include "scene/irr_scene_node_animator_for_camera.h"

#include "scene/camera_zoom.h"

#include <irrlicht/ISceneManager.h>
#include <irrlicht/IVideoDriver.h>

#include <algorithm>
#include <cmath>

namespace vemo::gui::detail::irrhelper {
namespace {

// One frame of easing toward the target; differences wrap once into [−180, 180].
void easeAngle(float target, float& current)
{
    if (target == current)
        return;
    // Target 350 and current 10 differ by 340, wrapped to −20, so the step is −8 and current
    // becomes 2: the short way round.
    float e = target - current;
    if (e > 180)
        e -= 360;
    else if (e < -180)
        e += 360;
    // A fractional step leaves a remainder each frame, so the last 0.1° is closed by a jump. It
    // also brings current onto the target's own turn, such as from −10 to 350.
    if (std::fabs(e) <= 0.1f)
        current = target;
    else
        current += 0.4f * e;
}

void easeDistance(float target, float& current)
{
    if (target == current)
        return;
    const float e = target - current;
    if (std::fabs(e) <= 0.001f)
        current = target;
    else
        current += 0.4f * e;
}

} // namespace

IrrSceneNodeAnimatorForCamera::IrrSceneNodeAnimatorForCamera(irr::scene::ICameraSceneNode* camera,
                                                             const ViewCursor& cursor, float rotateSpeed,
                                                             float zoomSpeed, float translateSpeed, float distance)
    : cursor_(cursor),
      camera_(camera),
      zoomSpeed_(zoomSpeed),
      rotateSpeed_(rotateSpeed),
      translateSpeed_(translateSpeed),
      targetDistance_(distance),
      zoomLevel_(zoomLevelOfDistance(distance)),
      currentDistance_(distance)
{
    if (camera_)
        camera_->grab();
}

IrrSceneNodeAnimatorForCamera::~IrrSceneNodeAnimatorForCamera()
{
    if (camera_)
        camera_->drop();
}

irr::scene::ISceneNodeAnimator* IrrSceneNodeAnimatorForCamera::createClone(irr::scene::ISceneNode*,
                                                                           irr::scene::ISceneManager*)
{
    return new IrrSceneNodeAnimatorForCamera(camera_, cursor_, rotateSpeed_, zoomSpeed_, translateSpeed_, 70);
}

// removeAnimator drops the camera's reference to this object, so the caller must hold one of its
// own or the object is destroyed during the call.
void IrrSceneNodeAnimatorForCamera::detachFromCamera()
{
    if (camera_)
        camera_->removeAnimator(this);
}

void IrrSceneNodeAnimatorForCamera::setDistance(float distance, bool animate)
{
    targetDistance_ = distance;
    if (!animate)
        currentDistance_ = distance;
    // The level follows the requested distance, not the eased one, so a zoomBy during the motion
    // steps from where the camera is heading.
    zoomLevel_ = zoomLevelOfDistance(targetDistance_);
}

void IrrSceneNodeAnimatorForCamera::zoomBy(int steps)
{
    zoomLevel_ = std::clamp(zoomLevel_ + steps, minZoomLevel, maxZoomLevel);
    targetDistance_ = distanceOfZoomLevel(zoomLevel_);
}

void IrrSceneNodeAnimatorForCamera::setYaw(float yaw, bool animate)
{
    targetYaw_ = yaw;
    if (!animate)
        currentYaw_ = yaw;
}

void IrrSceneNodeAnimatorForCamera::setPitch(float pitch, bool animate)
{
    targetPitch_ = pitch;
    if (!animate)
        currentPitch_ = pitch;
}

// False while another camera is active or this one's input receiver is off. setInputEnabled plays
// no part here: it stops OnEvent, but easing goes on.
bool IrrSceneNodeAnimatorForCamera::drivesCamera() const
{
    if (!camera_ || !camera_->isInputReceiverEnabled())
        return false;
    irr::scene::ISceneManager* scene = camera_->getSceneManager();
    return !scene || scene->getActiveCamera() == camera_;
}

// Ends in place even when no value changed; that is how a target set from outside pulls the
// camera's position after it.
void IrrSceneNodeAnimatorForCamera::animateNode(irr::scene::ISceneNode* node, irr::u32)
{
    if (!node || node->getType() != irr::scene::ESNT_CAMERA || node != camera_ || !drivesCamera())
        return;
    irr::core::vector3df target = camera_->getTarget();
    easeAngle(targetYaw_, currentYaw_);
    easeAngle(targetPitch_, currentPitch_);
    easeDistance(targetDistance_, currentDistance_);
    float yaw = currentYaw_;
    float pitch = currentPitch_;
    const float distance = currentDistance_;

    if (mouseKeys_[right]) {
        if (!translating_) {
            // The first frame with the button down only fixes the start point, so the pan begins
            // without a jump.
            translateStart_ = mousePosition_;
            translating_ = true;
        } else {
            panStep(target, distance);
        }
    } else if (translating_) {
        panStep(target, distance);
        translating_ = false;
    }

    if (mouseKeys_[left]) {
        if (!rotating_) {
            rotateStart_ = mousePosition_;
            rotating_ = true;
            yaw = targetYaw_;
            pitch = targetPitch_;
        } else {
            // A preview: the angles are rebuilt each frame from the whole travel since
            // rotateStart_ and not stored, or travel would count twice. At a speed of −200, a move
            // from X 0.5 to 0.6 adds 20° of yaw.
            yaw = currentYaw_ + (rotateStart_.X - mousePosition_.X) * rotateSpeed_;
            pitch = currentPitch_ + (rotateStart_.Y - mousePosition_.Y) * rotateSpeed_;
        }
    } else if (rotating_) {
        // Release commits the travel to target and current alike, so easing has nothing to pull
        // back.
        targetYaw_ += (rotateStart_.X - mousePosition_.X) * rotateSpeed_;
        targetPitch_ += (rotateStart_.Y - mousePosition_.Y) * rotateSpeed_;
        currentYaw_ = yaw = targetYaw_;
        currentPitch_ = pitch = targetPitch_;
        rotating_ = false;
    }
    place(target, distance, yaw, pitch);
}

irr::core::vector3df IrrSceneNodeAnimatorForCamera::rightVector(const irr::core::vector3df& target) const
{
    return (camera_->getPosition() - target).crossProduct(camera_->getUpVector()).normalize();
}

// Moves the target on the ground by the mouse travel since the pan's last step.
void IrrSceneNodeAnimatorForCamera::panStep(irr::core::vector3df& target, float distance)
{
    const irr::core::vector3df r = rightVector(target);
    // Both vectors lie on the ground. Seen from straight above at yaw 90, r is (1, 0, 0) and f is
    // (0, 0, −1), toward the bottom of the picture.
    const irr::core::vector3df f = irr::core::vector3df(0, 1, 0).crossProduct(r).normalize();
    const float dx = translateStart_.X - mousePosition_.X;
    const float dy = translateStart_.Y - mousePosition_.Y;
    // The target moves against the pointer, so the ground follows it. Scaling by distance keeps
    // the pace on screen alike when zoomed: speed 1, distance 10 and a travel of 0.1 move it by 1.
    target.X += (r.X * dx + f.X * dy) * translateSpeed_ * distance;
    target.Z += (r.Z * dx + f.Z * dy) * translateSpeed_ * distance;
    // A pan is applied step by step, so its start catches up with the pointer; otherwise the next
    // frame would add the same travel again.
    translateStart_ = mousePosition_;
}

void IrrSceneNodeAnimatorForCamera::place(const irr::core::vector3df& target, float distance, float yaw,
                                          float pitch)
{
    irr::core::vector3df position = target + irr::core::vector3df(distance, 0, 0);
    position.rotateXYBy(pitch, target);
    position.rotateXZBy(-yaw, target);
    // Up tilts with the pitch, because a fixed (0, 1, 0) would be parallel to the view direction
    // at pitch 90. There, yaw 180 puts +X at the top of the picture and yaw 90 puts +Z there.
    irr::core::vector3df up(0, 1, 0);
    up.rotateXYBy(-pitch);
    up.rotateXZBy(180 - yaw);
    camera_->setPosition(position);
    camera_->setTarget(target);
    camera_->setUpVector(up);
}

bool IrrSceneNodeAnimatorForCamera::OnEvent(const irr::SEvent& event)
{
    if (event.EventType != irr::EET_MOUSE_INPUT_EVENT || !inputEnabled_)
        return false;
    switch (event.MouseInput.Event) {
    case irr::EMIE_LMOUSE_PRESSED_DOWN:
        mouseKeys_[left] = true;
        return true;
    case irr::EMIE_RMOUSE_PRESSED_DOWN:
        mouseKeys_[right] = true;
        return true;
    case irr::EMIE_MMOUSE_PRESSED_DOWN:
        mouseKeys_[middle] = true;
        return true;
    case irr::EMIE_LMOUSE_LEFT_UP:
        mouseKeys_[left] = false;
        return true;
    case irr::EMIE_RMOUSE_LEFT_UP:
        mouseKeys_[right] = false;
        return true;
    case irr::EMIE_MMOUSE_LEFT_UP:
        mouseKeys_[middle] = false;
        return true;
    case irr::EMIE_MOUSE_MOVED:
        mousePosition_ = cursor_.relative(event.MouseInput.X, event.MouseInput.Y);
        return true;
    case irr::EMIE_MOUSE_WHEEL:
        zoomBy(event.MouseInput.Wheel > 0 ? 1 : -1);
        return true;
    default:
        return false;
    }
}

void IrrSceneNodeAnimatorForCamera::translateByDrag(irr::s32 x0, irr::s32 y0, irr::s32 x1, irr::s32 y1)
{
    if (!drivesCamera())
        return;
    irr::core::vector3df target = camera_->getTarget();
    translateStart_ = mousePosition_ = cursor_.relative(x0, y0);
    mousePosition_ = cursor_.relative(x1, y1);
    panStep(target, currentDistance_);
    // Ends a button pan in progress; if the button is still held, the next frame starts afresh
    // from the drag's end point.
    translating_ = false;
    place(target, currentDistance_, currentYaw_, currentPitch_);
}

void IrrSceneNodeAnimatorForCamera::rotateByDrag(irr::s32 x0, irr::s32 y0, irr::s32 x1, irr::s32 y1)
{
    if (!drivesCamera())
        return;
    const irr::core::vector3df target = camera_->getTarget();
    rotateStart_ = mousePosition_ = cursor_.relative(x0, y0);
    mousePosition_ = cursor_.relative(x1, y1);
    targetYaw_ += (rotateStart_.X - mousePosition_.X) * rotateSpeed_;
    targetPitch_ += (rotateStart_.Y - mousePosition_.Y) * rotateSpeed_;
    // Current jumps to the target, which also finishes any easing still under way.
    currentYaw_ = targetYaw_;
    currentPitch_ = targetPitch_;
    rotating_ = false;
    place(target, currentDistance_, currentYaw_, currentPitch_);
}

IrrSceneNodeAnimatorForCamera* addCameraSceneNodeForView(irr::IrrlichtDevice* device, float rotateSpeed,
                                                         float zoomSpeed, float translateSpeed, irr::s32 id,
                                                         float distance, bool makeActive)
{
    irr::scene::ICameraSceneNode* camera = device->getSceneManager()->addCameraSceneNode(
        nullptr, irr::core::vector3df(0, 0, 0), irr::core::vector3df(0, 0, 0), id, makeActive);
    camera->setFOV(1.0471976f);
    camera->setFarValue(20000);
    camera->setNearValue(0.1f);
    auto* animator = new IrrSceneNodeAnimatorForCamera(
        camera, ViewCursor(device->getVideoDriver()->getScreenSize()), rotateSpeed, zoomSpeed, translateSpeed,
        distance);
    // The camera takes a reference of its own here, besides the creation reference returned to the
    // caller.
    camera->addAnimator(animator);
    return animator;
}

} // namespace vemo::gui::detail::irrhelper
