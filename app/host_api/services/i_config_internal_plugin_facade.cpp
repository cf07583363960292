#include "host_api/services/i_config_internal_plugin_facade.h"

namespace vemo::kairon::pilot_deck {

// Out of line, so every library sees one type identity of the interface.
IConfigInternalPluginFacade::~IConfigInternalPluginFacade() = default;

} // namespace vemo::kairon::pilot_deck
