#include "support/window_manager.h"

#include <chrono>
#include <stdexcept>
#include <string>

namespace pilotdeck::test {

// openbox runs its start-up command once it manages the screen; the command's
// line reaches our pipe after any of openbox's own messages.
WindowManager::WindowManager() : openbox_("/usr/bin/openbox", {"--sm-disable", "--startup", "/bin/echo managing"})
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string line;
    while (openbox_.readLine(line, std::chrono::duration_cast<std::chrono::milliseconds>(
                                       deadline - std::chrono::steady_clock::now()))) {
        if (line == "managing") return;
    }
    throw std::runtime_error("openbox does not manage the display (is the openbox package installed?)");
}

} // namespace pilotdeck::test
