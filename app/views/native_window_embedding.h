// How the 3D engine renders into a Qt widget on Linux: the widget gets a native
// X11 window that Qt never paints, the engine opens its own connection to the
// same display and draws into that window, and input stays with Qt. Every
// rectangle handed to the engine is in device pixels. GUI thread.
#pragma once

#include <irrlicht/SIrrCreationParameters.h>
#include <irrlicht/rect.h>

class QWidget;

namespace vemo::robot_platforms::kairon::gui {

// Only Qt's xcb platform gives window ids the X server knows.
bool canEmbedEngine();

// Native window, no Qt painting or background; call before the window exists.
void prepareEngineWidget(QWidget& widget);

// The engine's X11 device on the widget's window, the fields the main-frame
// view fixes (32-bit colour, 16-bit depth, stencil, double buffer, no vsync).
irr::SIrrlichtCreationParameters engineCreationParameters(QWidget& widget, irr::video::E_DRIVER_TYPE driver);

// The widget's rectangle on the screen (left, top, right, bottom).
irr::core::rect<irr::s32> nativeWindowRect(const QWidget& widget);

} // namespace vemo::robot_platforms::kairon::gui
