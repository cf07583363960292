/*
 * Defines the line-drawing interface's destructor out of line, its only non-pure member.
 */
#include "host_api/workmodes/i_create_line_workmode.h"

namespace vemo::kairon::pilot_deck {

ICreateLineWorkmode::~ICreateLineWorkmode() = default;

} // namespace vemo::kairon::pilot_deck
