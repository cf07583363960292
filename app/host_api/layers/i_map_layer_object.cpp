/*
 * Defines the map object interface's destructor; it never touches a grid store.
 */
#include "host_api/layers/i_map_layer_object.h"

namespace vemo::kairon::pilot_deck {

IMapLayerObject::~IMapLayerObject() = default;

} // namespace vemo::kairon::pilot_deck
