/*
 * Defines the laser area interface's destructor; its other added methods are pure.
 */
#include "host_api/layers/i_laser_area_layer_object.h"

namespace vemo::kairon::pilot_deck {

ILaserAreaLayerObject::~ILaserAreaLayerObject() = default;

} // namespace vemo::kairon::pilot_deck
