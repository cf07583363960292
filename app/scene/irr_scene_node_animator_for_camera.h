// The 3D view's orbit camera: it looks at a target on the ground from a yaw,
// a pitch and a distance, and eases toward requested values at 40 % of the
// remaining difference per frame. Mouse buttons held through OnEvent rotate
// (left) and pan (right) while frames run; the view's drags and zoom steps
// come from the visual front end. The engine calls animateNode while drawing.
// GUI thread only.
#pragma once

#include "scene/view_cursor.h"

#include <irrlicht/ICameraSceneNode.h>
#include <irrlicht/ISceneNodeAnimator.h>
#include <irrlicht/IrrlichtDevice.h>

namespace vemo::gui::detail::irrhelper {

class IrrSceneNodeAnimatorForCamera : public irr::scene::ISceneNodeAnimator {
public:
    IrrSceneNodeAnimatorForCamera(irr::scene::ICameraSceneNode* camera, const ViewCursor& cursor, float rotateSpeed,
                                  float zoomSpeed, float translateSpeed, float distance);
    ~IrrSceneNodeAnimatorForCamera() override;

    void animateNode(irr::scene::ISceneNode* node, irr::u32 timeMs) override;
    irr::scene::ISceneNodeAnimator* createClone(irr::scene::ISceneNode* node,
                                                irr::scene::ISceneManager* manager) override;
    bool isEventReceiverEnabled() const override { return true; }
    irr::scene::ESCENE_NODE_ANIMATOR_TYPE getType() const override { return irr::scene::ESNAT_CAMERA_MAYA; }
    bool OnEvent(const irr::SEvent& event) override;

    float getTranslateSpeed() const { return translateSpeed_; }
    void setTranslateSpeed(float speed) { translateSpeed_ = speed; }
    float getRotateSpeed() const { return rotateSpeed_; }
    void setRotateSpeed(float speed) { rotateSpeed_ = speed; }
    float getZoomSpeed() const { return zoomSpeed_; }
    void setZoomSpeed(float speed) { zoomSpeed_ = speed; }
    float getDistance() const { return currentDistance_; }
    // Not clamped; the zoom level follows the target distance.
    void setDistance(float distance, bool animate);

    // Clamped to the zoom levels.
    void zoomBy(int steps);
    // As if the mouse had been dragged between the two view pixels.
    void translateByDrag(irr::s32 x0, irr::s32 y0, irr::s32 x1, irr::s32 y1);
    void rotateByDrag(irr::s32 x0, irr::s32 y0, irr::s32 x1, irr::s32 y1);

    int zoomLevel() const { return zoomLevel_; }
    float targetDistance() const { return targetDistance_; }
    float viewScale() const { return 10.0f / targetDistance_; }
    float currentYaw() const { return currentYaw_; }
    float currentPitch() const { return currentPitch_; }
    float targetYaw() const { return targetYaw_; }
    float targetPitch() const { return targetPitch_; }
    // Degrees; without animation the current value jumps too.
    void setYaw(float yaw, bool animate);
    void setPitch(float pitch, bool animate);
    void setInputEnabled(bool enabled) { inputEnabled_ = enabled; }
    bool isInputEnabled() const { return inputEnabled_; }
    ViewCursor& cursor() { return cursor_; }
    irr::scene::ICameraSceneNode* camera() const { return camera_; }
    // The camera holds its animator and the animator its camera: the owner
    // takes the animator off the camera before its last drop, or both leak.
    void detachFromCamera();

private:
    bool drivesCamera() const;
    irr::core::vector3df rightVector(const irr::core::vector3df& target) const;
    void panStep(irr::core::vector3df& target, float distance);
    void place(const irr::core::vector3df& target, float distance, float yaw, float pitch);

    enum Button { left, middle, right };
    bool mouseKeys_[3] = {false, false, false};
    ViewCursor cursor_;
    irr::scene::ICameraSceneNode* camera_;
    irr::core::position2df rotateStart_{0, 0};
    irr::core::position2df translateStart_{0, 0};
    irr::core::position2df mousePosition_{0.5f, 0.5f};
    float zoomSpeed_;
    float rotateSpeed_;
    float translateSpeed_;
    float targetDistance_;
    int zoomLevel_;
    float currentDistance_;
    float targetYaw_ = 0;
    float targetPitch_ = 0;
    float currentYaw_ = 0;
    float currentPitch_ = 0;
    bool rotating_ = false;
    bool translating_ = false;
    bool inputEnabled_ = true;
};

// Adds the view's camera (60° field of view, near 0.1, far 20000) with its
// animator attached; the caller keeps the returned creation reference.
IrrSceneNodeAnimatorForCamera* addCameraSceneNodeForView(irr::IrrlichtDevice* device, float rotateSpeed,
                                                         float zoomSpeed, float translateSpeed, irr::s32 id,
                                                         float distance, bool makeActive);

} // namespace vemo::gui::detail::irrhelper
