/*
 * Gives the workspace interface's destructor its one out-of-line definition.
 */
#include "workmodes/i_workmode_workspace.h"

namespace vemo::kairon::pilot_deck {

IWorkmodeWorkspace::~IWorkmodeWorkspace() = default;

} // namespace vemo::kairon::pilot_deck
