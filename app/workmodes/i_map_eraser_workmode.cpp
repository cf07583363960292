/*
 * Defines the interface's destructor, which derived erasers run on destruction.
 */
#include "workmodes/i_map_eraser_workmode.h"

namespace vemo::kairon::pilot_deck {

IMapEraserWorkmode::~IMapEraserWorkmode() = default;

} // namespace vemo::kairon::pilot_deck
