/*
 * Supplies the docks interface's destructor, run after the implementing class's own.
 */
#include "host_api/layers/i_home_docks_layer_object.h"

namespace vemo::kairon::pilot_deck {

IHomeDocksLayerObject::~IHomeDocksLayerObject() = default;

} // namespace vemo::kairon::pilot_deck
