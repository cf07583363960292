#include "host_api/commands/i_command_manager.h"

namespace vemo::kairon::pilot_deck {

// Out of line, so every library sees one type identity of the interface.
ICommandManager::~ICommandManager() = default;

} // namespace vemo::kairon::pilot_deck
