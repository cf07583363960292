// The five exports of the virtual-track plug-in's library.
#include "framework/plugin_export_definitions.h"
#include "tools/virtualtrack/virtual_track_plugin.h"

PILOTDECK_PLUGIN_EXPORTS(vemo::kairon::pilot_deck::VirtualTrackPlugin, "pilotdeck.plugin.virtualtrack",
                         "Kairon Virtual Track")
