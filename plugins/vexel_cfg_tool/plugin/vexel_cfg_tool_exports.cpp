// The five exports of the device configuration tool's library.
#include "framework/plugin_export_definitions.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_tool_plugin.h"

PILOTDECK_PLUGIN_EXPORTS(vemo::kairon::pilot_deck::VexelCfgToolPlugin, "pilotdeck.plugin.vexel_cfg_tool",
                         "Quorbel Config Tool")
