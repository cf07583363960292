/*
 * Defines the trace object interface's destructor; the interface itself holds no traces.
 */
#include "host_api/layers/i_trace_layer_object.h"

namespace vemo::kairon::pilot_deck {

ITraceLayerObject::~ITraceLayerObject() = default;

} // namespace vemo::kairon::pilot_deck
