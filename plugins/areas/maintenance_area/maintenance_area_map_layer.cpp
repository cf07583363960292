/*
 * Supplies the two-role table from which the shared area layer shows maintenance areas in 3D, one
 * role for the areas and one for the selected ones.
 */
#include "areas/maintenance_area/maintenance_area_map_layer.h"

#include "areas/maintenance_area/maintenance_area_plugin.h"

namespace vemo::kairon::pilot_deck {

// Built on the first call and kept until the program ends, so the reference stays valid. Role
// numbers belong to this layer alone: 1 is the selection here but the margins in the forbidden
// area layer.
const AreaLayerValues& MaintenanceAreaMapLayer::values()
{
    // role, contents, fill, edge half height, edge half width, edge colour
    static const AreaLayerValues table{"pilotdeck.plugin.maintenance_area.layer_maintenance_area",
                                       "Maintenance Area",
                                       false,
                                       features::artifact_provider::ArtifactUsage::MaintenanceArea,
                                       AreaOverlay::none,
                                       false,
                                       {
                                           {0, AreaRoleContents::areas, 0x647092be, 0.02f, 0.02f, 0xff4958a9},
                                           {1, AreaRoleContents::selected, 0x00709200, 0.02f, 0.02f, 0x28aa32aa},
                                       }};
    return table;
}

MaintenanceAreaMapLayer::MaintenanceAreaMapLayer(boost::shared_ptr<MaintenanceAreaPlugin> owner)
    : AreaMapLayer(std::move(owner), values())
{
}

} // namespace vemo::kairon::pilot_deck
