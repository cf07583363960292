/*
 * Sets up the shared area layer for restricted areas by handing it one fixed table of ids, options
 * and drawing roles.
 */
#include "areas/schedule_area/schedule_area_map_layer.h"

#include "areas/schedule_area/schedule_area_plugin.h"

namespace vemo::kairon::pilot_deck {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The rows carry their role numbers, listed as 2, 4, 3; the drawn line has zeros for
// fill and edges.
const AreaLayerValues& ScheduleAreaMapLayer::values()
{
    // role, contents, fill, edge half height, edge half width, edge colour
    static const AreaLayerValues table{"pilotdeck.plugin.schedule_area.layer_schedule_area",
                                       "Restricted Area",
                                       true,
                                       features::artifact_provider::ArtifactUsage::RestrictedArea,
                                       AreaOverlay::restrictedPoints,
                                       true,
                                       {
                                           {2, AreaRoleContents::areas, 0x64ffc055, 0.01f, 0.02f, 0x0000008b},
                                           {4, AreaRoleContents::selected, 0x00709200, 0.01f, 0.02f, 0x28aa32aa},
                                           {3, AreaRoleContents::drawnLine, 0, 0, 0, 0},
                                       }};
    return table;
}

// values() is static, so it can be called here before the base is built.
ScheduleAreaMapLayer::ScheduleAreaMapLayer(boost::shared_ptr<ScheduleAreaPlugin> owner)
    : AreaMapLayer(std::move(owner), values())
{
}

} // namespace vemo::kairon::pilot_deck
