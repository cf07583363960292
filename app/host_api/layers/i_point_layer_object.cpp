/*
 * Defines the point object interface's destructor; everything else in it is pure virtual.
 */
#include "host_api/layers/i_point_layer_object.h"

namespace vemo::kairon::pilot_deck {

IPointLayerObject::~IPointLayerObject() = default;

} // namespace vemo::kairon::pilot_deck
