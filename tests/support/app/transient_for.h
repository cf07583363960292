// The window an X window asks the window manager to keep it above: its
// WM_TRANSIENT_FOR, read with xprop on the display DISPLAY names. Xvfb tests.
#pragma once

#include <QWidget>

namespace vemo::kairon::pilot_deck::test {

// The X window the shown window names; 0 when it names none or xprop fails.
WId transientFor(QWidget& window);

} // namespace vemo::kairon::pilot_deck::test
