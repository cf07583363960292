/*
 * Gives the model interface its destructor body, needed to link implementations.
 */
#include "host_api/layers/i_customized_model_layer_object.h"

namespace vemo::kairon::pilot_deck {

ICustomizedModelLayerObject::~ICustomizedModelLayerObject() = default;

} // namespace vemo::kairon::pilot_deck
