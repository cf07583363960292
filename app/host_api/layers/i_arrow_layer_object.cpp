/*
 * Defines the arrow interface's destructor, which every implementation's destructor calls.
 */
#include "host_api/layers/i_arrow_layer_object.h"

namespace vemo::kairon::pilot_deck {

IArrowLayerObject::~IArrowLayerObject() = default;

} // namespace vemo::kairon::pilot_deck
