/*
 * Defines the marker object interface's destructor, the only body this interface has.
 */
#include "host_api/layers/i_marker_layer_object.h"

namespace vemo::kairon::pilot_deck {

IMarkerLayerObject::~IMarkerLayerObject() = default;

} // namespace vemo::kairon::pilot_deck
