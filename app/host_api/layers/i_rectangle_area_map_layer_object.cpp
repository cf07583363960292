/*
 * Defines the rectangle-area object interface's destructor, overriding the virtual one of
 * ILayerObject.
 */
#include "host_api/layers/i_rectangle_area_map_layer_object.h"

namespace vemo::kairon::pilot_deck {

IRectangleAreaMapLayerObject::~IRectangleAreaMapLayerObject() = default;

} // namespace vemo::kairon::pilot_deck
