// The live robot view: every frame it lets the layer manager update the layers
// for this view and hangs the objects of the visible layers under the root
// container, shows the robot pose and version as heads-up text, and lets the
// camera follow the robot (mode 1) or follow it heading first (mode 2).
// GUI thread only.
#pragma once

#include "scene/scene_base.h"

#include "core/pose.h"

#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {
class LayerManagerService;
}

namespace vemo::robot_platforms::kairon::gui {

class MainScene : public SceneBase {
public:
    static constexpr const char* robotLayerId = "kairon.pilot_deck.layer.robot";
    static constexpr const char* mapLayerId = "kairon.pilot_deck.layer.map";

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
    boost::shared_ptr<::vemo::kairon::pilot_deck::LayerManagerService> layerManager() const;
    void syncObjects(::vemo::kairon::pilot_deck::LayerManagerService& layers);
    core::Pose trackedRobotPose(::vemo::kairon::pilot_deck::LayerManagerService& layers) const;
    void followRobot(const core::Pose& robot);
    void applyTrackingMode();

    float smoothedPitch_ = 90;
    int trackingMode_ = 0;
};

} // namespace vemo::robot_platforms::kairon::gui
