// The live robot view: every frame it takes the objects to show and the
// tracked robot pose from its front end's scene content, hangs the objects
// under the root container, shows the robot pose and version as heads-up
// text, and lets the camera follow the robot (mode 1) or follow it heading
// first (mode 2). GUI thread only.
#pragma once

#include "scene/scene_base.h"

#include "core/pose.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace vemo::robot_platforms::kairon::gui {

namespace obj {
class Object3DBase;
}

class MainScene : public SceneBase {
public:
    explicit MainScene(IrrVisualFrontEndImpl* frontEnd) : SceneBase(frontEnd) {}

    void activate() override;
    void update(const Viewport& viewport) override;
    void layout(const Viewport& viewport) override;
    void deactivate() override;
    bool screenToMap(irr::s32 x, irr::s32 y, float out[2]) override;
    bool probeScreenPoint(irr::s32, irr::s32, float[2]) override { return false; }
    // 0 free camera, 1 follow, 2 follow with the heading locked.
    int trackingMode() const override { return trackingMode_; }
    void setTrackingMode(int mode) override;
    void cycleTrackingMode() override;

private:
    void syncObjects(const std::vector<boost::shared_ptr<obj::Object3DBase>>& wanted);
    void followRobot(const core::Pose& robot);
    void applyTrackingMode();

    float smoothedPitch_ = 90;
    int trackingMode_ = 0;
};

} // namespace vemo::robot_platforms::kairon::gui
