// Frame tests read what the 3D view drew straight from the GL back buffer of
// the current context, before the frame is swapped: the engine's own
// screenshot is black while the device renders into a foreign window.
#pragma once

#include <QImage>

namespace pilotdeck::test {

// The bottom-left-origin GL rows flipped into a top-down ARGB32 image.
QImage readBackBuffer(int width, int height);

} // namespace pilotdeck::test
