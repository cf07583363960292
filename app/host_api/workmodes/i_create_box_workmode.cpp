/*
 * Anchors the box-drawing interface's virtual destructor in one translation unit.
 */
#include "host_api/workmodes/i_create_box_workmode.h"

namespace vemo::kairon::pilot_deck {

ICreateBoxWorkmode::~ICreateBoxWorkmode() = default;

} // namespace vemo::kairon::pilot_deck
