/*
 * Defines the layer manager interface's destructor; the interface holds no data to release.
 */
#include "host_api/layers/i_layer_manager.h"

namespace vemo::kairon::pilot_deck {

ILayerManager::~ILayerManager() = default;

} // namespace vemo::kairon::pilot_deck
