// What every host workmode that belongs to a checkable command does when it is
// deactivated: unchecks that command and refreshes the buttons at once. An
// empty id, a missing command manager or command is skipped silently.
// GUI thread.
#pragma once

#include "context/i_context.h"

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

void uncheckOwnerCommand(context::IContext& context, const std::string& commandId);
// For a workmode that several commands start: unchecks each of them that exists
// and refreshes the buttons once.
void uncheckOwnerCommands(context::IContext& context, const std::vector<std::string>& commandIds);

} // namespace vemo::kairon::pilot_deck
