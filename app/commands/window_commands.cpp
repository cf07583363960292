/*
 * Ties two menu rows to calls on the main window: each constructor hands ShellCallCommand its row
 * and a pointer to the IMainWindowShell member to run. Another command of this kind needs a row, a
 * member to call and a constructor.
 */
#include "commands/window_commands.h"

namespace vemo::kairon::pilot_deck {
namespace {

const CommandRow aboutRow = menuRow("com.norvane.kairon.pilot_deck.command_about", "About Norvane", "About\nNorvane",
                                    ":/NrvnPilotDeck/res/AboutNorvane.png", "Help", 11);
const CommandRow mapEditorRow = menuRow("com.norvane.kairon.pilot_deck.command_mapeditor", "Map Editor",
                                        "Map\nEditor", ":/NrvnPilotDeck/res/MapEditor.png", "File", 13);

} // namespace

AboutCommand::AboutCommand(IMainWindowShell* shell, CommandContextPtr context)
    : ShellCallCommand(aboutRow, &IMainWindowShell::runAboutDialog, shell, std::move(context))
{
}

MapEditorCommand::MapEditorCommand(IMainWindowShell* shell, CommandContextPtr context)
    : ShellCallCommand(mapEditorRow, &IMainWindowShell::showMapEditor, shell, std::move(context))
{
}

} // namespace vemo::kairon::pilot_deck
