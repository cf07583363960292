/*
 * Sets up the elevator area plug-in by giving the shared base a row of values, the command list,
 * and factories for the 3D layer and the 2D painter. It also lets the erase and clear commands
 * close the scheduling point panel without knowing the command that manages it.
 */
#include "areas/elevator_area/elevator_area_plugin.h"

#include "areas/elevator_area/elevator_area_commands.h"
#include "areas/elevator_area/elevator_area_map_layer.h"
#include "areas/elevator_area/elevator_area_painter.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck {

const AreaKindValues& ElevatorAreaPlugin::values()
{
    static const AreaKindValues row{"pilotdeck.plugin.elevator_area", "Kairon Elevator Area",
                                    features::artifact_provider::ArtifactUsage::ElevatorArea, false,
                                    {AreaLateStep::painter, AreaLateStep::layers}};
    return row;
}

ElevatorAreaPlugin::ElevatorAreaPlugin()
    : AreaPlugin({values(), elevatorAreaCommandRows(),
                  {[](const boost::shared_ptr<ElevatorAreaPlugin>& owner) {
                      return boost::make_shared<ElevatorAreaMapLayer>(owner);
                  }},
                  [](const boost::shared_ptr<IMapEditorView>& view) {
                      return boost::make_shared<ElevatorAreaPainter>(view);
                  }})
{
}

void ElevatorAreaPlugin::closeSchedulingPointManager()
{
    for (const AreaCommand& made : commands()) {
        // The cast gives null for the other commands, so they are passed over; with no manager
        // command in the list the loop does nothing.
        if (const auto manager = boost::dynamic_pointer_cast<ExtraSchePointMgrCommand>(made.command))
            manager->closeManagerWidget();
    }
}

} // namespace vemo::kairon::pilot_deck
