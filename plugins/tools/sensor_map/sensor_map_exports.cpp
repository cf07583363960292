// The five exports of the sensor map's library.
#include "framework/plugin_export_definitions.h"
#include "tools/sensor_map/sensor_map_plugin.h"

PILOTDECK_PLUGIN_EXPORTS(vemo::kairon::pilot_deck::SensorMapPlugin, "pilotdeck.plugin.sensor_map", "Kairon Sensor Map")
