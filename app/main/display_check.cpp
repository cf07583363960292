/*
 * Settles the Qt platform through the environment and, for xcb, makes a trial connection to the X
 * server. It must run before Qt reads QT_QPA_PLATFORM.
 */
#include "main/display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace vemo::kairon::pilot_deck {

std::string missingDisplayProblem()
{
    setenv("QT_QPA_PLATFORM", "xcb", 0);
    // Another platform, such as "offscreen", needs no X display and ends the check here.
    if (std::strcmp(std::getenv("QT_QPA_PLATFORM"), "xcb") != 0) return {};
    const char* way = " Start Pilotdeck from a desktop session, or under a virtual X server: xvfb-run -a scripts/start";
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return std::string("pilotdeck: no X display (DISPLAY is not set).") + way;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    // xcb_connect returns an object even on failure, and that one must be released too.
    xcb_disconnect(connection);
    if (failed) return std::string("pilotdeck: cannot open the X display \"") + display + "\"." + way;
    return {};
}

} // namespace vemo::kairon::pilot_deck
