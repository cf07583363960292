#include "areas/schedule_area/schedule_area_plugin.h"

namespace vemo::kairon::pilot_deck {

const AreaKindValues& ScheduleAreaPlugin::values()
{
    static const AreaKindValues row{"pilotdeck.plugin.schedule_area", "Kairon Schedule Area",
                                    features::artifact_provider::ArtifactUsage::RestrictedArea, true,
                                    {AreaLateStep::robotEvents, AreaLateStep::painter, AreaLateStep::layers}};
    return row;
}

ScheduleAreaPlugin::ScheduleAreaPlugin() : AreaPlugin({values(), {}, {}, {}}) {}

} // namespace vemo::kairon::pilot_deck
