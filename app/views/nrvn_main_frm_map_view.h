// The main window's live 3D view: a native widget the engine renders into.
// The first robot connection creates the device and the visual front end on
// the widget's window (X11 through Qt's xcb platform); every frame tick then
// renders one frame with the 2D overlay on top. It converts between widget
// pixels and map metres, hands mouse input to the workspace's workmodes and
// reports the map position under the cursor. Everything handed to the engine
// is in device pixels. GUI thread only.
#pragma once

#include "scene/display_options.h"
#include "scene/front_end_host.h"
#include "scene/nrvn_irr_controller_assistant_base.h"
#include "views/irr_device_factory.h"
#include "views/nrvn_q_map_view_base.h"
#include "host_api/workspace/i_workspace_view.h"
#include "layers/layer_scene_content.h"

#include <irrlicht/SIrrCreationParameters.h>
#include <irrlicht/rect.h>

#include <memory>

namespace vemo::robot_platforms::kairon::gui {

class IrrVisualFrontEndImpl;
class NrvnMainFrmMapViewFrontLayer;

class NrvnMainFrmMapView : public NrvnQMapViewBase,
                           public NrvnIrrControllerAssistantBase,
                           public ::vemo::kairon::pilot_deck::IWorkspaceView {
    Q_OBJECT

public:
    static constexpr int deviceExists = 30001;
    static constexpr int noSupportedDriver = 30002;
    static constexpr int otherDriverMade = 30003;
    // The engine made no device, or the platform gives no X11 window to make it on.
    static constexpr int noDevice = 30004;
    static constexpr int frontEndFailed = -1;

    explicit NrvnMainFrmMapView(QWidget* parent = nullptr,
                                std::shared_ptr<IIrrDeviceFactory> devices = IrrDeviceFactory::create());
    ~NrvnMainFrmMapView() override;

    int initialize(::vemo::kairon::pilot_deck::IRobotData* data) override;
    void shutdown() override;
    void syncWindowRect() override;
    void renderFrame() override;
    void reload() override {}
    void resetView() override {}
    void centerOnRobot() override;
    void zoomBy(int steps) override;
    bool screenToMap(int x, int y, float out[2]) override;
    bool mapToScreen(QPointF& out, const float in[2]) override;
    bool probeScreenPoint(int x, int y, float out[2]) override;
    void translateCamera(int x0, int y0, int x1, int y1) override;
    void rotateCamera(int x0, int y0, int x1, int y1) override;

    // The workspace's view port.
    float zoomFactor() const override { return viewScale(); }
    void markOverlayDirty() override;
    ::vemo::kairon::pilot_deck::IRobotData* robotData() const override { return host_.data; }
    QWidget* viewWidget() override { return this; }

    // 10 ÷ the camera's target distance; 1 without a front end.
    float viewScale() const;
    int zoomLevel() const;
    int trackingMode() const override;
    void setTrackingMode(int mode);
    void cycleTrackingMode() override;
    // "OpenGL", "BURNINGSVIDEO", … or "No Graphics Driver" before a driver is chosen.
    const char* driverName() const;
    // Connects signalRealPosOfMapView to the receiver's onRealPosOfMapView(QPointF).
    void setPositionReceiver(QObject* receiver);
    // Display flags, set by the main window before initialize.
    void setFollowTarget(bool follow) { followTarget_ = follow; }
    void setHeadingLocked(bool locked) { headingLocked_ = locked; }
    bool followsTarget() const { return followTarget_; }
    bool headingLocked() const { return headingLocked_; }

    void onSceneDrawn() override;

    IrrVisualFrontEndImpl* frontEnd() const { return frontEnd_.get(); }
    NrvnMainFrmMapViewFrontLayer* frontLayer() const { return frontLayer_.get(); }
    irr::IrrlichtDevice* device() const { return device_; }
    const irr::core::rect<irr::s32>& windowRect() const { return windowRect_; }
    const irr::core::dimension2du& frameSize() const { return frameSize_; }
    QPaintEngine* paintEngine() const override { return nullptr; }

signals:
    void signalRealPosOfMapView(QPointF position);

protected:
    void paintEvent(QPaintEvent*) override {}
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int createDevice();
    int startFrontEnd();
    void dropDevice();
    void reportPositionAt(const QPoint& widget);
    irr::s32 toDevice(int pixels) const;

    std::shared_ptr<IIrrDeviceFactory> devices_;
    QObject* positionReceiver_ = nullptr;
    bool followTarget_ = false;
    // The press went to the tracking-mode button: its release is not the workmodes' either.
    bool trackingButtonPressed_ = false;
    bool headingLocked_ = false;
    int driverIndex_ = -1;
    irr::SIrrlichtCreationParameters params_;
    irr::core::rect<irr::s32> windowRect_{0, 0, 0, 0};
    irr::core::dimension2du frameSize_{0, 0};
    irr::IrrlichtDevice* device_ = nullptr;
    DisplayOptions displayOptions_;
    ::vemo::kairon::pilot_deck::LayerSceneContent sceneContent_;
    FrontEndHost host_;
    std::unique_ptr<IrrVisualFrontEndImpl> frontEnd_;
    std::unique_ptr<NrvnMainFrmMapViewFrontLayer> frontLayer_;
};

} // namespace vemo::robot_platforms::kairon::gui
