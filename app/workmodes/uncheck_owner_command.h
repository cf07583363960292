// What every host workmode that belongs to a checkable command does when it is
// deactivated: unchecks that command and refreshes the buttons at once. An
// empty id, a missing command manager or command is skipped silently.
// GUI thread.
#pragma once

#include "context/i_context.h"

#include <string>

namespace vemo::kairon::pilot_deck {

void uncheckOwnerCommand(context::IContext& context, const std::string& commandId);

} // namespace vemo::kairon::pilot_deck
