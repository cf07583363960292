// The five exports of the relocation tool's library.
#include "framework/plugin_export_definitions.h"
#include "tools/relocation/relocation_plugin.h"

PILOTDECK_PLUGIN_EXPORTS(vemo::kairon::pilot_deck::RelocationPlugin, "pilotdeck.plugin.relocation", "Kairon Relocation")
