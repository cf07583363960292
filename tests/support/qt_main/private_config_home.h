// Gives the test run a settings folder of its own (XDG_CONFIG_HOME), so what Qt
// remembers between runs, such as the file dialog's view and column widths in
// QtProject.conf, neither comes from an earlier run nor reaches the user's own.
// The programs a test starts inherit it. Main thread, before Qt starts.
#pragma once

#include "support/temp_folder.h"

#include <cstdlib>

namespace pilotdeck::test {

class PrivateConfigHome {
public:
    PrivateConfigHome() { setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1); }

private:
    TempFolder folder_;
};

} // namespace pilotdeck::test
