#include "areas/forbidden_area/forbidden_area_plugin.h"

namespace vemo::kairon::pilot_deck {

const AreaKindValues& ForbiddenAreaPlugin::values()
{
    static const AreaKindValues row{"pilotdeck.plugin.forbidden_area", "Kairon Forbidden Area",
                                    features::artifact_provider::ArtifactUsage::ForbiddenArea, false,
                                    {AreaLateStep::painter, AreaLateStep::layers}};
    return row;
}

ForbiddenAreaPlugin::ForbiddenAreaPlugin() : AreaPlugin({values(), {}, {}, {}}) {}

} // namespace vemo::kairon::pilot_deck
