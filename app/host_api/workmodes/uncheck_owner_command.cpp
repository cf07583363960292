/*
 * Finds the command manager in the context by type, clears the checked state of one or several
 * commands, then has the manager update after the last change.
 */
#include "host_api/workmodes/uncheck_owner_command.h"

#include "host_api/commands/i_command_manager.h"

namespace vemo::kairon::pilot_deck {

void uncheckOwnerCommand(context::IContext& context, const std::string& commandId)
{
    if (commandId.empty()) return;
    const auto manager =
        boost::dynamic_pointer_cast<ICommandManager>(context.findServiceByType(typeid(ICommandManager)));
    if (!manager) return;
    const boost::shared_ptr<ICommand> command = manager->command(commandId);
    if (!command) return;
    command->setChecked(false);
    manager->updateCommands();
}

void uncheckOwnerCommands(context::IContext& context, const std::vector<std::string>& commandIds)
{
    const auto manager =
        boost::dynamic_pointer_cast<ICommandManager>(context.findServiceByType(typeid(ICommandManager)));
    if (!manager) return;
    for (const auto& id : commandIds) {
        // An id without a command is passed over, so the ids after it are still unchecked.
        if (const boost::shared_ptr<ICommand> command = manager->command(id)) command->setChecked(false);
    }
    // Runs even when no id matched, unlike the single form, which returns early.
    manager->updateCommands();
}

} // namespace vemo::kairon::pilot_deck
