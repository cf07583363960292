/*
 * Supplies the layer interface's non-pure parts: the destructor and an empty overlay hook.
 */
#include "host_api/layers/i_layer.h"

namespace vemo::kairon::pilot_deck {

ILayer::~ILayer() = default;

void ILayer::paintOverlay(IRobotData*, ILayer2dPainter*) {}

} // namespace vemo::kairon::pilot_deck
