/*
 * Links a Qt widget to the 3D engine's X11 device. The caller checks canEmbedEngine, prepares the
 * widget while it has no window yet, then builds the creation parameters, which take the window id
 * and the size from that same widget. nativeWindowRect turns Qt's logical coordinates into device
 * pixels for the whole window, both for these parameters and for later geometry updates.
 */
#include "views/native_window_embedding.h"

#include <QGuiApplication>
#include <QWidget>

#include <cmath>

namespace vemo::robot_platforms::kairon::gui {

bool canEmbedEngine()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void prepareEngineWidget(QWidget& widget)
{
    widget.setAttribute(Qt::WA_NativeWindow);
    // Qt leaves the surface alone only if the widget's paintEngine() also returns null, as
    // NrvnMainFrmMapView's does.
    widget.setAttribute(Qt::WA_PaintOnScreen);
    widget.setAttribute(Qt::WA_OpaquePaintEvent);
    widget.setAttribute(Qt::WA_NoSystemBackground);
}

irr::SIrrlichtCreationParameters engineCreationParameters(QWidget& widget, irr::video::E_DRIVER_TYPE driver)
{
    const irr::core::rect<irr::s32> window = nativeWindowRect(widget);
    irr::SIrrlichtCreationParameters params;
    params.DeviceType = irr::EIDT_X11;
    params.DriverType = driver;
    params.WindowSize = irr::core::dimension2d<irr::u32>(static_cast<irr::u32>(window.getWidth()),
                                                          static_cast<irr::u32>(window.getHeight()));
    params.Bits = 32;
    params.ZBufferBits = 16;
    params.Fullscreen = false;
    params.Stencilbuffer = true;
    params.Vsync = false;
    params.AntiAlias = 0;
    params.WithAlphaChannel = false;
    params.Doublebuffer = true;
    params.IgnoreInput = true;
    params.Stereobuffer = false;
    params.HighPrecisionFPU = false;
    params.EventReceiver = nullptr;
    // winId() creates the native window if there is none yet, so prepareEngineWidget must have run
    // by now. The X11 id is a number carried in a pointer, not an address.
    params.WindowId = reinterpret_cast<void*>(widget.winId());
    params.LoggingLevel = irr::ELL_INFORMATION;
    return params;
}

irr::core::rect<irr::s32> nativeWindowRect(const QWidget& widget)
{
    const qreal ratio = widget.devicePixelRatioF();
    const QPoint origin = widget.mapToGlobal(QPoint(0, 0));
    const auto scaled = [ratio](int v) { return static_cast<irr::s32>(std::lround(v * ratio)); };
    const irr::s32 left = scaled(origin.x());
    const irr::s32 top = scaled(origin.y());
    // Width and height are rounded on their own, so moving the widget never changes its size. At
    // ratio 1.5, left 1 and width 101 give 2 and 2 + 152 = 154; rounding the right edge itself
    // would give 153, one pixel less.
    return {left, top, left + scaled(widget.width()), top + scaled(widget.height())};
}

} // namespace vemo::robot_platforms::kairon::gui
