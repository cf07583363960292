#include "areas/elevator_area/elevator_area_plugin.h"

namespace vemo::kairon::pilot_deck {

const AreaKindValues& ElevatorAreaPlugin::values()
{
    static const AreaKindValues row{"pilotdeck.plugin.elevator_area", "Kairon Elevator Area",
                                    features::artifact_provider::ArtifactUsage::ElevatorArea, false,
                                    {AreaLateStep::painter, AreaLateStep::layers}};
    return row;
}

ElevatorAreaPlugin::ElevatorAreaPlugin() : AreaPlugin({values(), {}, {}, {}}) {}

} // namespace vemo::kairon::pilot_deck
