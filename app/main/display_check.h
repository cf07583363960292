// Whether the program can open a window at all, asked before the Qt
// application object exists: the live 3D view needs X11 windows, so the xcb
// platform is chosen unless the caller set one. Any thread.
#pragma once

#include <string>

namespace vemo::kairon::pilot_deck {

// Empty when a window can open; else the one line telling what is wrong and
// the way out.
std::string missingDisplayProblem();

} // namespace vemo::kairon::pilot_deck
