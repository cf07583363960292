/*
 * Gives the interface shared by curve and rectangle drawing its one destructor body.
 */
#include "host_api/workmodes/i_create_lines_workmode.h"

namespace vemo::kairon::pilot_deck {

ICreateLinesWorkmode::~ICreateLinesWorkmode() = default;

} // namespace vemo::kairon::pilot_deck
