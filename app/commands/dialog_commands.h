// The multi-floor map editor, the plug-in manager, the release notes and the
// language dialog, each opened by its menu button with or without a robot.
// GUI thread.
#pragma once

#include "commands/shell_call_command.h"
#include "context/application_context.h"

namespace vemo::kairon::pilot_deck {

class MultiMapEditorCommand : public ShellCallCommand<MultiMapEditorCommand> {
public:
    explicit MultiMapEditorCommand(IMainWindowShell* shell,
                                   CommandContextPtr context = context::getApplicationContext());
};

class PluginManagerCommand : public ShellCallCommand<PluginManagerCommand> {
public:
    explicit PluginManagerCommand(IMainWindowShell* shell,
                                  CommandContextPtr context = context::getApplicationContext());
};

class ReleaseNoteCommand : public ShellCallCommand<ReleaseNoteCommand> {
public:
    explicit ReleaseNoteCommand(IMainWindowShell* shell, CommandContextPtr context = context::getApplicationContext());
};

class LanguageCommand : public ShellCallCommand<LanguageCommand> {
public:
    explicit LanguageCommand(IMainWindowShell* shell, CommandContextPtr context = context::getApplicationContext());
};

} // namespace vemo::kairon::pilot_deck
