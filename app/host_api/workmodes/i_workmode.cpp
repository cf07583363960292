/*
 * Defines the workmode base's virtual destructor, so deleting through IWorkmode destroys the
 * derived object.
 */
#include "host_api/workmodes/i_workmode.h"

namespace vemo::kairon::pilot_deck {

IWorkmode::~IWorkmode() = default;

} // namespace vemo::kairon::pilot_deck
