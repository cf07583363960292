/*
 * Defines the base destructor shared by the typed layer objects, virtual so shared handles can
 * destroy them.
 */
#include "host_api/layers/i_layer_object.h"

namespace vemo::kairon::pilot_deck {

ILayerObject::~ILayerObject() = default;

} // namespace vemo::kairon::pilot_deck
