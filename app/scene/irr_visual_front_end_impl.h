// The visual front end over an engine device that a map view made on its
// window: it owns the camera and its animator, one light above the camera
// target, the root 3D object container, the logo and the scenes, draws one
// frame when asked and is the Object3DManager of every 3D object of its view.
// Its address is the key under which layers keep that view's objects.
// GUI thread only.
#pragma once

#include "scene/front_end_host.h"
#include "scene/objects/object3d_manager.h"
#include "scene/scene_base.h"
#include "scene/visual_front_end.h"

#include <boost/shared_ptr.hpp>

#include <irrlicht/IGUIImage.h>
#include <irrlicht/ILightSceneNode.h>

#include <chrono>
#include <memory>

namespace vemo::gui::detail::irrhelper {
class IrrSceneNodeAnimatorForCamera;
}

namespace vemo::robot_platforms::kairon::gui {

namespace obj {
class RootObject3DContainer;
}
class MessageScene;

class IrrVisualFrontEndImpl : public VisualFrontEnd, public obj::Object3DManager {
public:
    using CameraAnimator = vemo::gui::detail::irrhelper::IrrSceneNodeAnimatorForCamera;

    explicit IrrVisualFrontEndImpl(FrontEndHost& host);
    ~IrrVisualFrontEndImpl() override;

    bool initialise(const Rect& window, bool follow, bool headingLocked) override;
    void shutdown() override;
    bool showMainScene() override;
    bool renderFrame() override;
    bool onEvent(const irr::SEvent& event) override;
    void applyDisplayOptions(const DisplayOptions& options) override;
    void setWindowRect(const Rect& window) override;
    void lookAt(float x, float y) override;
    void zoomBy(int steps) override;
    float viewScale() const override;
    int zoomLevel() const override;
    int runMessageBox(irr::u8 buttons, int unused, const std::string& text) override;
    int showMessageScene(int unused1, int unused2, const std::string& text) override;
    bool screenToMap(irr::s32 x, irr::s32 y, float out[2]) override;
    bool probeScreenPoint(irr::s32 x, irr::s32 y, float out[2]) override;
    void translateCamera(irr::s32 x0, irr::s32 y0, irr::s32 x1, irr::s32 y1) override;
    void rotateCamera(irr::s32 x0, irr::s32 y0, irr::s32 x1, irr::s32 y1) override;
    int trackingMode() const override;
    void setTrackingMode(int mode) override;
    void cycleTrackingMode() override;
    bool trackingButtonAt(irr::s32 x, irr::s32 y) const override;

    irr::scene::ISceneManager* sceneManager() override;
    irr::scene::ISceneNode* rootSceneNode() override;

    // For the scenes.
    irr::IrrlichtDevice* device() const { return device_; }
    ::vemo::kairon::pilot_deck::IRobotData* robotData() const { return host_.data; }
    // What the main scene shows; null for nothing.
    SceneContent* sceneContent() const { return host_.content; }
    // The owning view's display options.
    const DisplayOptions& displayOptions() const { return host_.options; }
    obj::RootObject3DContainer* rootContainer() const { return root_.get(); }
    CameraAnimator* cameraAnimator() const { return animator_; }
    bool followFlag() const { return follow_; }
    bool headingLockFlag() const { return headingLock_; }
    void setFollowFlags(bool follow, bool headingLocked);
    void setClearColor(irr::u32 argb) { clearColor_ = argb; }
    irr::u32 clearColor() const { return clearColor_; }
    const Viewport& viewport() const { return viewport_; }
    // The ray through a view pixel from the active camera, in robot axes.
    bool pickRay(irr::s32 x, irr::s32 y, irr::core::line3df& ray) const;
    SceneBase* currentScene() const { return scene_.get(); }
    unsigned mouseButtonMask() const { return mouseMask_; }
    irr::gui::IGUIImage* logo() const { return logo_; }
    // The current scene deactivates and goes; the new one, if any, activates and lays out.
    void setScene(const boost::shared_ptr<SceneBase>& scene);
    // How long runMessageBox renders at most; 30 s unless a test shortens it.
    void setMessageBoxDeadline(std::chrono::milliseconds deadline) { messageBoxDeadline_ = deadline; }

private:
    // Hands the engine's GUI events (message-box buttons) to the current scene.
    class GuiEventRelay : public irr::IEventReceiver {
    public:
        explicit GuiEventRelay(IrrVisualFrontEndImpl& frontEnd) : frontEnd_(frontEnd) {}
        bool OnEvent(const irr::SEvent& event) override;

    private:
        IrrVisualFrontEndImpl& frontEnd_;
    };

    void syncViewport();
    void layoutLogo();
    void dispatchMouse(const irr::SEvent::SMouseInput& mouse);

    bool follow_ = false;
    bool headingLock_ = false;
    Rect windowRect_{0, 0, 0, 0};
    FrontEndHost& host_;
    Viewport viewport_{0, 0, 0, 0};
    irr::IrrlichtDevice* device_ = nullptr;
    irr::video::IVideoDriver* driver_ = nullptr;
    irr::scene::ILightSceneNode* light_ = nullptr;
    std::unique_ptr<obj::RootObject3DContainer> root_;
    boost::shared_ptr<SceneBase> scene_;
    irr::gui::IGUIImage* logo_ = nullptr;
    unsigned mouseMask_ = 0;
    irr::u32 clearColor_ = 0;
    CameraAnimator* animator_ = nullptr;
    boost::shared_ptr<MessageScene> messageScene_;
    GuiEventRelay relay_{*this};
    std::chrono::milliseconds messageBoxDeadline_{30000};
};

} // namespace vemo::robot_platforms::kairon::gui
