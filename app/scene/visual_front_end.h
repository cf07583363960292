// The 3D view's rendering core as its map view drives it: one frame per call,
// window and camera operations, and screen-to-map conversion. x, y are pixels of
// the view window; map points are metres. GUI thread only.
#pragma once

#include "scene/display_options.h"

#include <irrlicht/IEventReceiver.h>
#include <irrlicht/rect.h>

#include <string>

namespace vemo::robot_platforms::kairon::gui {

class VisualFrontEnd {
public:
    using Rect = irr::core::rect<irr::s32>;

    virtual ~VisualFrontEnd() = default;
    virtual bool initialise(const Rect& window, bool follow, bool headingLocked) = 0;
    virtual void shutdown() = 0;
    virtual bool showMainScene() = 0;
    virtual bool renderFrame() = 0;
    virtual bool onEvent(const irr::SEvent& event) = 0;
    virtual void applyDisplayOptions(const DisplayOptions& options) = 0;
    virtual void setWindowRect(const Rect& window) = 0;
    virtual void lookAt(float x, float y) = 0;
    virtual void zoomBy(int steps) = 0;
    virtual float viewScale() const = 0;
    virtual int zoomLevel() const = 0;
    // Renders until a button closes the box, a frame fails, the device stops
    // or the deadline passes; the button's flag, or 0.
    virtual int runMessageBox(irr::u8 buttons, int unused, const std::string& text) = 0;
    virtual int showMessageScene(int unused1, int unused2, const std::string& text) = 0;
    virtual bool screenToMap(irr::s32 x, irr::s32 y, float out[2]) = 0;
    virtual bool probeScreenPoint(irr::s32 x, irr::s32 y, float out[2]) = 0;
    virtual void translateCamera(irr::s32 x0, irr::s32 y0, irr::s32 x1, irr::s32 y1) = 0;
    virtual void rotateCamera(irr::s32 x0, irr::s32 y0, irr::s32 x1, irr::s32 y1) = 0;
    virtual int trackingMode() const = 0;
    virtual void setTrackingMode(int mode) = 0;
    virtual void cycleTrackingMode() = 0;
    // Whether the point lies on the current scene's tracking-mode button.
    virtual bool trackingButtonAt(irr::s32 x, irr::s32 y) const = 0;
};

} // namespace vemo::robot_platforms::kairon::gui
