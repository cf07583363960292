/*
 * Defines the destructor that each implementing shell runs last.
 */
#include "workmodes/i_workmode_shell.h"

namespace vemo::kairon::pilot_deck {

IWorkmodeShell::~IWorkmodeShell() = default;

} // namespace vemo::kairon::pilot_deck
