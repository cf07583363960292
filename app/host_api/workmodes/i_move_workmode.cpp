/*
 * Defines the line-moving interface's destructor once for every file that includes it.
 */
#include "host_api/workmodes/i_move_workmode.h"

namespace vemo::kairon::pilot_deck {

IMoveWorkmode::~IMoveWorkmode() = default;

} // namespace vemo::kairon::pilot_deck
