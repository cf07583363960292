/*
 * Provides the area-selection interface's destructor, which derived workmodes' destructors call.
 */
#include "host_api/workmodes/i_select_rectangle_workmode.h"

namespace vemo::kairon::pilot_deck {

ISelectRectangleWorkmode::~ISelectRectangleWorkmode() = default;

} // namespace vemo::kairon::pilot_deck
