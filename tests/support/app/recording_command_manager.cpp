/*
 * Keeps added commands in a list, in the order they came, and journals each call before changing
 * or searching it. Lookup and removal ask the held commands for their ids, so a held command sees
 * extra getId calls.
 */
#include "support/app/recording_command_manager.h"

#include <algorithm>

namespace vemo::kairon::pilot_deck::test {

RecordingCommandManager::RecordingCommandManager()
{
    addProvide(typeid(ICommandManager));
}

void RecordingCommandManager::addCommand(boost::shared_ptr<ICommand> command)
{
    journal_.push_back("addCommand " + (command ? command->getId() : std::string("null")));
    // Null is journalled but not stored, so the id lookups can dereference every entry.
    if (command) commands_.push_back(std::move(command));
}

void RecordingCommandManager::removeAllCommands()
{
    journal_.push_back("removeAllCommands");
    commands_.clear();
}

void RecordingCommandManager::removeCommand(boost::shared_ptr<ICommand> command)
{
    const std::string id = command ? command->getId() : std::string("null");
    journal_.push_back("removeCommand " + id);
    // Matched by id, not by pointer: a different object with the same id removes the first held
    // one.
    const auto found = std::find_if(commands_.begin(), commands_.end(),
                                    [&](const boost::shared_ptr<ICommand>& held) { return held->getId() == id; });
    if (found != commands_.end()) commands_.erase(found);
}

boost::shared_ptr<ICommand> RecordingCommandManager::command(const std::string& id)
{
    journal_.push_back("command " + id);
    for (const auto& held : commands_) {
        if (held->getId() == id) return held;
    }
    return nullptr;
}

} // namespace vemo::kairon::pilot_deck::test
