// A scene decides what the 3D view shows and how it reacts: the visual front
// end holds one current scene and calls it at fixed points of every frame and
// for mouse input. The base does nothing; MainScene and MessageScene fill in
// what they need. Viewports are engine rectangles in pixels. GUI thread only.
#pragma once

#include "scene/display_options.h"
#include "scene/media_files.h"
#include "scene/scene_content.h"

#include <irrlicht/IEventReceiver.h>
#include <irrlicht/IGUIFont.h>
#include <irrlicht/IGUIImage.h>
#include <irrlicht/IGUIStaticText.h>
#include <irrlicht/ITexture.h>
#include <irrlicht/rect.h>

#include <iterator>

namespace vemo::robot_platforms::kairon::gui {

class IrrVisualFrontEndImpl;

using Viewport = irr::core::rect<irr::s32>;

class SceneBase {
public:
    explicit SceneBase(IrrVisualFrontEndImpl* frontEnd) : frontEnd_(frontEnd) {}
    SceneBase(const SceneBase&) = delete;
    SceneBase& operator=(const SceneBase&) = delete;
    virtual ~SceneBase() = default;

    virtual void activate() { active_ = true; }
    virtual void applyDisplayOptions(const DisplayOptions&) {}
    // Before the frame is begun.
    virtual void update(const Viewport&) {}
    // After the buffers are cleared, before the 3D scene.
    virtual void drawBackground(const Viewport&) {}
    // After the frame is shown.
    virtual void afterFrame(const Viewport&) {}
    // On becoming current and whenever the viewport changes.
    virtual void layout(const Viewport&) {}
    virtual void deactivate() { active_ = false; }
    virtual bool handleEvent(const irr::SEvent&) { return false; }
    // Button mask: bit 0 left, bit 1 right.
    virtual void mouseMoved(irr::s32, irr::s32, unsigned) {}
    virtual void leftButtonUp(irr::s32, irr::s32) {}
    virtual void rightButtonUp(irr::s32, irr::s32) {}
    virtual void leftButtonDown(irr::s32, irr::s32) {}
    virtual void rightButtonDown(irr::s32, irr::s32) {}
    virtual void leftDoubleClick(irr::s32, irr::s32) {}
    virtual void rightDoubleClick(irr::s32, irr::s32) {}
    virtual void mouseWheel(float, unsigned) {}
    virtual bool handleGuiEvent(const irr::SEvent::SGUIEvent&) { return false; }
    virtual bool handleInput(int, int, int, int) { return false; }
    // Map point in metres; out stays as it was when the answer is false.
    virtual bool screenToMap(irr::s32, irr::s32, float[2]) { return false; }
    virtual bool probeScreenPoint(irr::s32, irr::s32, float[2]) { return false; }
    virtual int trackingMode() const { return 0; }
    virtual void setTrackingMode(int) {}
    virtual void cycleTrackingMode() {}
    virtual bool isClosed() const { return closed_; }
    virtual void close() { closed_ = true; }

    bool isActive() const { return active_; }
    // Whether the point (view pixels) lies on the shown tracking-mode button.
    bool trackingButtonAt(irr::s32 x, irr::s32 y) const;

protected:
    // The engine's burning skin with the view's colours, and the font when it loads.
    void applySkin(const irr::io::path& fontFile);
    // The two heads-up lines, in the small font, and the button of the
    // current tracking mode, whose images are held while the HUD exists.
    void createHud();
    void updateHud(const boost::optional<HudValues>& values);
    void releaseHud();

    IrrVisualFrontEndImpl* frontEnd_;
    bool active_ = false;
    bool closed_ = false;
    irr::gui::IGUIStaticText* firstText_ = nullptr;
    irr::gui::IGUIStaticText* secondText_ = nullptr;
    irr::gui::IGUIImage* trackingButton_ = nullptr;
    irr::video::ITexture* trackingButtonImages_[std::size(trackingButtonFiles)] = {};
};

} // namespace vemo::robot_platforms::kairon::gui
