// The five exports of the simple virtual-track plug-in's library.
#include "framework/plugin_export_definitions.h"
#include "tools/simple_layers/simple_layer_plugin.h"

PILOTDECK_PLUGIN_EXPORTS(vemo::kairon::pilot_deck::SimpleVirtualTrackPlugin, "pilotdeck.plugin.simple_virtual_track",
                         "Kairon Simple Virtual Track")
