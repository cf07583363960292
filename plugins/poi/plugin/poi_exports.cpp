// The five exports of the POI plug-in's library.
#include "framework/plugin_export_definitions.h"
#include "poi/plugin/poi_plugin.h"

PILOTDECK_PLUGIN_EXPORTS(vemo::kairon::pilot_deck::PoiPlugin, "pilotdeck.plugin.poi", "Kairon POI")
