#include "areas/maintenance_area/maintenance_area_plugin.h"

namespace vemo::kairon::pilot_deck {

const AreaKindValues& MaintenanceAreaPlugin::values()
{
    static const AreaKindValues row{"pilotdeck.plugin.maintenance_area", "Kairon Maintenance Area",
                                    features::artifact_provider::ArtifactUsage::MaintenanceArea, true,
                                    {AreaLateStep::robotEvents, AreaLateStep::layers}};
    return row;
}

MaintenanceAreaPlugin::MaintenanceAreaPlugin() : AreaPlugin({values(), {}, {}, {}}) {}

} // namespace vemo::kairon::pilot_deck
