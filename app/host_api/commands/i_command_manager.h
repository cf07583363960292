// The command manager as the main window, the facade, workmodes and plug-ins
// reach it: registers commands and gives them buttons, refreshes the buttons
// every frame and rebuilds the top-menu tabs. Found in the application context
// by this type. Plug-ins call it by slot position: the order is binding. GUI thread.
#pragma once

#include "host_api/commands/i_command.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace vemo::kairon::pilot_deck {

class ICommandManager {
public:
    virtual ~ICommandManager();

    // Registers one command (a duplicate id is ignored) and lays out the buttons.
    virtual void addCommand(boost::shared_ptr<ICommand> command) = 0;
    // Registers every context command not registered yet and lays out the buttons.
    virtual void reloadCommands() = 0;
    // The per-frame refresh of every button.
    virtual void updateCommands() = 0;
    // Shows exactly the tabs that hold an enabled command.
    virtual void rebuildCategoryTabs() = 0;
    // Deletes every button; the tabs stay.
    virtual void removeAllCommands() = 0;
    // By id; deletes its buttons without a new layout.
    virtual void removeCommand(boost::shared_ptr<ICommand> command) = 0;
    // Empty when no command has that id.
    virtual boost::shared_ptr<ICommand> command(const std::string& id) = 0;
};

} // namespace vemo::kairon::pilot_deck
