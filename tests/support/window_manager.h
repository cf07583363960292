// A real window manager, Debian's openbox, on the display DISPLAY names: the
// windows shown there get a title bar and frame, can be maximised, and keep to
// the screen's work area as on a user's desktop. Ended with the object. Test
// thread.
#pragma once

#include "support/child_process.h"

namespace pilotdeck::test {

class WindowManager {
public:
    // Returns once openbox manages the display; throws std::runtime_error when
    // it cannot start or does not manage the display within 10 s.
    WindowManager();

private:
    ChildProcess openbox_;
};

} // namespace pilotdeck::test
