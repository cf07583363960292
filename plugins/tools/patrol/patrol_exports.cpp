// The five exports of the patrol plug-in's library.
#include "framework/plugin_export_definitions.h"
#include "tools/patrol/robot_patrol_plugin.h"

PILOTDECK_PLUGIN_EXPORTS(vemo::kairon::pilot_deck::RobotPatrolPlugin, "pilotdeck.plugin.patrol", "Kairon Patrol")
