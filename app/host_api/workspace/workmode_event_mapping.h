// The toolkit's mouse buttons and keyboard modifiers in the workmodes' bits:
// left, right and middle give 1, 2 and 4, any other button 0; Alt, Ctrl and
// Shift give 1, 2 and 4, other modifiers are dropped.
#pragma once

#include <qnamespace.h>

#include <cstdint>

namespace vemo::kairon::pilot_deck {

int32_t workmodeButtonOf(Qt::MouseButton button);
int32_t workmodeModifiersOf(Qt::KeyboardModifiers modifiers);

} // namespace vemo::kairon::pilot_deck
