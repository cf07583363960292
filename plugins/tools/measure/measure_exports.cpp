// The five exports of the measuring tool's library.
#include "framework/plugin_export_definitions.h"
#include "tools/measure/measure_plugin.h"

PILOTDECK_PLUGIN_EXPORTS(vemo::kairon::pilot_deck::MeasurePlugin, "pilotdeck.plugin.measure", "Kairon Measure")
