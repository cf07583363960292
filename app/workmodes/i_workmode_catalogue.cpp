/*
 * Defines the destructor that deleting through the interface relies on.
 */
#include "workmodes/i_workmode_catalogue.h"

namespace vemo::kairon::pilot_deck {

IWorkmodeCatalogue::~IWorkmodeCatalogue() = default;

} // namespace vemo::kairon::pilot_deck
