#include "host_api/commands/i_command.h"

namespace vemo::kairon::pilot_deck {

// Out of line, so every library sees one type identity of the interface.
ICommand::~ICommand() = default;

int ICommand::getAutoRepeatDelay()
{
    return 300;
}

int ICommand::getAutoRepeatInterval()
{
    return 300;
}

void ICommand::onPressed(const CommandButtonEvent&) {}

void ICommand::onReleased(const CommandButtonEvent&) {}

} // namespace vemo::kairon::pilot_deck
