// The five exports of the simple virtual-wall plug-in's library.
#include "framework/plugin_export_definitions.h"
#include "tools/simple_layers/simple_layer_plugin.h"

PILOTDECK_PLUGIN_EXPORTS(vemo::kairon::pilot_deck::SimpleVirtualWallPlugin, "pilotdeck.plugin.simple_virtual_wall",
                         "Kairon Simple Virtual Wall")
