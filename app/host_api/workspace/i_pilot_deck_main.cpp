#include "host_api/workspace/i_pilot_deck_main.h"

namespace vemo::kairon::pilot_deck {

// Out of line, so every library sees one type identity of the interface.
IPilotDeckMain::~IPilotDeckMain() = default;

} // namespace vemo::kairon::pilot_deck
