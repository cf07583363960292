// The Help tab's about dialog and the File tab's map editor, both available
// before any robot connects. GUI thread.
#pragma once

#include "commands/shell_call_command.h"
#include "context/application_context.h"

namespace vemo::kairon::pilot_deck {

class AboutCommand : public ShellCallCommand<AboutCommand> {
public:
    explicit AboutCommand(IMainWindowShell* shell, CommandContextPtr context = context::getApplicationContext());
};

// Every click reaches the main window, which makes the editor once and
// afterwards only brings it to the front.
class MapEditorCommand : public ShellCallCommand<MapEditorCommand> {
public:
    explicit MapEditorCommand(IMainWindowShell* shell, CommandContextPtr context = context::getApplicationContext());
};

} // namespace vemo::kairon::pilot_deck
