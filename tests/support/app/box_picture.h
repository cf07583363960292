// A box a test recorded through the scripted runner, shown again by the Qt
// runner in the program's look with its details opened, and saved as
// <name>.png in the screenshot folder: the box as the operator sees it. GUI thread.
#pragma once

#include "host_api/widgets/prompt_runner.h"

#include <QRect>
#include <QSize>

#include <string>

namespace vemo::kairon::pilot_deck::test {

// The saved picture's path; empty when the box never came up or was not saved.
std::string saveBoxPicture(const MessageBoxPrompt& prompt, const std::string& name);
// The same box centred over window on a screen of the given size, the window
// filling the frame it is given (null: the bare desktop), drawn as
// saveScreenPicture draws them: the operator's whole screen.
std::string saveBoxOverWindow(const MessageBoxPrompt& prompt, QWidget* window, const QRect& frame, const QSize& screen,
                              const std::string& name);

} // namespace vemo::kairon::pilot_deck::test
