/*
 * Holds the out-of-line definition of the line selection interface's virtual destructor.
 */
#include "layers/i_line_selection.h"

namespace vemo::kairon::pilot_deck {

ILineSelection::~ILineSelection() = default;

} // namespace vemo::kairon::pilot_deck
