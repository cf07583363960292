/*
 * Defines the sparse grid object interface's destructor; a grid passed to update is not involved.
 */
#include "host_api/layers/i_sparse_grid_map_layer_object.h"

namespace vemo::kairon::pilot_deck {

ISparseGridMapLayerObject::~ISparseGridMapLayerObject() = default;

} // namespace vemo::kairon::pilot_deck
