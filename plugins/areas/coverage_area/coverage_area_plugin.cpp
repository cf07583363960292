#include "areas/coverage_area/coverage_area_plugin.h"

namespace vemo::kairon::pilot_deck {

const AreaKindValues& CoverageAreaPlugin::values()
{
    static const AreaKindValues row{"pilotdeck.plugin.coverage_area", "Kairon Coverage Area",
                                    features::artifact_provider::ArtifactUsage::CoverageArea, false,
                                    {AreaLateStep::painter, AreaLateStep::layers}};
    return row;
}

CoverageAreaPlugin::CoverageAreaPlugin() : AreaPlugin({values(), {}, {}, {}}) {}

} // namespace vemo::kairon::pilot_deck
