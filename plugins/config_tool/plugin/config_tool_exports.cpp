// The five exports of the configuration tool's library.
#include "config_tool/plugin/config_tool_plugin.h"
#include "framework/plugin_export_definitions.h"

PILOTDECK_PLUGIN_EXPORTS(vemo::kairon::pilot_deck::ConfigToolPlugin, "pilotdeck.plugin.config_tool",
                         "Kairon Config Tool")
