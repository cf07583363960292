// Waits until a shown window is on screen. The deadline bounds only a hang:
// under Xvfb with software rendering a loaded machine takes seconds to expose
// a window with an OpenGL surface.
#pragma once

#include <QTest>
#include <QWidget>

namespace pilotdeck::test {

inline constexpr int exposeDeadlineMs = 60000;

inline bool waitExposed(QWidget* widget)
{
    return QTest::qWaitForWindowExposed(widget, exposeDeadlineMs);
}

} // namespace pilotdeck::test
