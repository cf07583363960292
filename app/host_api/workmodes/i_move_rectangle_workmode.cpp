/*
 * Holds the rectangle-moving interface's destructor, so including its header emits no copy.
 */
#include "host_api/workmodes/i_move_rectangle_workmode.h"

namespace vemo::kairon::pilot_deck {

IMoveRectangleWorkmode::~IMoveRectangleWorkmode() = default;

} // namespace vemo::kairon::pilot_deck
