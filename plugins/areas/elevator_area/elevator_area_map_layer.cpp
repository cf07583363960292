/*
 * Supplies the 3D layer's table for elevator areas: rows for the line being drawn, for the areas
 * with their front and rear sills, and for the selected form of those three. The constructor
 * passes it to the shared layer.
 */
#include "areas/elevator_area/elevator_area_map_layer.h"

#include "areas/elevator_area/elevator_area_plugin.h"

namespace vemo::kairon::pilot_deck {

// Role 6 is listed first, so a role number is not a position in the list. Fill 0x6400ddaa is alpha
// 100 over 0, 221, 170, the same as the area brush in ElevatorAreaPainter.
const AreaLayerValues& ElevatorAreaMapLayer::values()
{
    // role, contents, fill, edge half height, edge half width, edge colour
    static const AreaLayerValues table{
        "pilotdeck.plugin.elevator_area.layer_elevator_area",
        "Elevator Area",
        true,
        features::artifact_provider::ArtifactUsage::ElevatorArea,
        AreaOverlay::elevatorPoints,
        false,
        {
            {6, AreaRoleContents::drawnLine, 0, 0, 0, 0},
            {0, AreaRoleContents::areas, 0x6400ddaa, 0.01f, 0.02f, 0x2800ddaa},
            {1, AreaRoleContents::frontSills, 0x88ff4242, 0.01f, 0.02f, 0x28ff0000},
            {2, AreaRoleContents::rearSills, 0x88ff4242, 0.01f, 0.02f, 0x00000cda},
            {3, AreaRoleContents::selected, 0x0000ddaa, 0.01f, 0.02f, 0x28aa32aa},
            {4, AreaRoleContents::selectedFrontSills, 0x28aa32aa, 0.01f, 0.02f, 0x28aa32aa},
            {5, AreaRoleContents::selectedRearSills, 0x28aa32aa, 0.01f, 0.02f, 0x28aa32aa},
        }};
    return table;
}

ElevatorAreaMapLayer::ElevatorAreaMapLayer(boost::shared_ptr<ElevatorAreaPlugin> owner)
    : AreaMapLayer(std::move(owner), values())
{
}

} // namespace vemo::kairon::pilot_deck
