/*
 * Defines the line object interface's destructor, which runs before the ILayerObject one.
 */
#include "host_api/layers/i_line_layer_object.h"

namespace vemo::kairon::pilot_deck {

ILineLayerObject::~ILineLayerObject() = default;

} // namespace vemo::kairon::pilot_deck
