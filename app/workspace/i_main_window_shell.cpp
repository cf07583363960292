/*
 * Defines the main window interface's virtual destructor out of line.
 */
#include "workspace/i_main_window_shell.h"

namespace vemo::kairon::pilot_deck {

IMainWindowShell::~IMainWindowShell() = default;

} // namespace vemo::kairon::pilot_deck
