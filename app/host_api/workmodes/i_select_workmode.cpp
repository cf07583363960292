/*
 * Provides the line-selection interface's destructor, the one body its header leaves out.
 */
#include "host_api/workmodes/i_select_workmode.h"

namespace vemo::kairon::pilot_deck {

ISelectWorkmode::~ISelectWorkmode() = default;

} // namespace vemo::kairon::pilot_deck
