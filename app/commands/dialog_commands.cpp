/*
 * Ties four menu commands to the main-window calls they make. Each constructor hands its fixed row
 * (id, texts, icon path, tab and number) to ShellCallCommand together with a pointer to one
 * IMainWindowShell member function. None of the four has an execute of its own here, so what
 * happens on a press is decided in that shared base.
 */
#include "commands/dialog_commands.h"

namespace vemo::kairon::pilot_deck {
namespace {

// The name keeps its line break.
const CommandRow multiMapEditorRow =
    menuRow("com.norvane.kairon.pilot_deck.command_multimapeditor", "Multi Map\nEditor", "Multi-Floor\nMap Editor",
            ":/NrvnPilotDeck/res/MultiMapEditor.png", "File", 14);
const CommandRow pluginManagerRow = menuRow("com.norvane.kairon.pilot_deck.command_plugin_manager",
                                            "Plugin Manager", "Plugins", ":/NrvnPilotDeck/res/PluginManager.png",
                                            "Tool", 51);
const CommandRow releaseNoteRow = menuRow("com.norvane.kairon.pilot_deck.command_releasenote", "ReleaseNotes",
                                          "Release\nNotes", ":/NrvnPilotDeck/res/ReleaseNotes.png", "Help", 13);
const CommandRow languageRow = menuRow("com.norvane.kairon.pilot_deck.command_language", "Language", "Language",
                                       ":/NrvnPilotDeck/res/Language.png", "Help", 12);

} // namespace

// Only the member function's address is passed, so constructing the command opens nothing. A
// further dialog command needs a row above, a shell method that fits the same base parameter, and
// a constructor like this one.
MultiMapEditorCommand::MultiMapEditorCommand(IMainWindowShell* shell, CommandContextPtr context)
    : ShellCallCommand(multiMapEditorRow, &IMainWindowShell::showMultiFloorMapEditor, shell, std::move(context))
{
}

PluginManagerCommand::PluginManagerCommand(IMainWindowShell* shell, CommandContextPtr context)
    : ShellCallCommand(pluginManagerRow, &IMainWindowShell::runPluginManagerDialog, shell, std::move(context))
{
}

ReleaseNoteCommand::ReleaseNoteCommand(IMainWindowShell* shell, CommandContextPtr context)
    : ShellCallCommand(releaseNoteRow, &IMainWindowShell::runReleaseNotesDialog, shell, std::move(context))
{
}

LanguageCommand::LanguageCommand(IMainWindowShell* shell, CommandContextPtr context)
    : ShellCallCommand(languageRow, &IMainWindowShell::runLanguageDialog, shell, std::move(context))
{
}

} // namespace vemo::kairon::pilot_deck
