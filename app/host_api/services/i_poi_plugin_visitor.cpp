#include "host_api/services/i_poi_plugin_visitor.h"

namespace vemo::kairon::pilot_deck {

// Out of line, so every library sees one type identity of the interface.
IPoiPluginVisitor::~IPoiPluginVisitor() = default;

} // namespace vemo::kairon::pilot_deck
