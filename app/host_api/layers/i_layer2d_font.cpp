/*
 * Defines the font interface's destructor, virtual so deletion through it reaches the
 * implementation.
 */
#include "host_api/layers/i_layer2d_font.h"

namespace vemo::kairon::pilot_deck {

ILayer2dFont::~ILayer2dFont() = default;

} // namespace vemo::kairon::pilot_deck
