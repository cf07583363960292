#include "areas/dangerous_area/dangerous_area_plugin.h"

namespace vemo::kairon::pilot_deck {

const AreaKindValues& DangerousAreaPlugin::values()
{
    static const AreaKindValues row{"pilotdeck.plugin.dangerous_area", "Kairon Dangerous Area",
                                    features::artifact_provider::ArtifactUsage::DangerousArea, true,
                                    {AreaLateStep::painter, AreaLateStep::robotEvents, AreaLateStep::layers}};
    return row;
}

DangerousAreaPlugin::DangerousAreaPlugin() : AreaPlugin({values(), {}, {}, {}}) {}

} // namespace vemo::kairon::pilot_deck
