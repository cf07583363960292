// Where the X server has a shown window: its own rectangle on the screen, read
// with xwininfo on the display DISPLAY names, not Qt's idea of it, which lags
// behind or misreads the window manager's frame while the frame is built.
// Xvfb tests.
#pragma once

#include <QRect>
#include <QWidget>

namespace vemo::kairon::pilot_deck::test {

// The window's rectangle without its frame; empty when xwininfo fails.
QRect xGeometry(QWidget& window);

// A widget inside a window: its rectangle on the screen, where the X server
// has its window and the widget lies in that window; empty when xwininfo fails.
QRect xGeometryInWindow(QWidget& widget);

} // namespace vemo::kairon::pilot_deck::test
