/*
 * Defines the painter interface's virtual destructor, which every implementation's destructor runs
 * last.
 */
#include "host_api/layers/i_layer2d_painter.h"

namespace vemo::kairon::pilot_deck {

ILayer2dPainter::~ILayer2dPainter() = default;

} // namespace vemo::kairon::pilot_deck
