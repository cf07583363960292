/*
 * Supplies the table from which the shared area layer shows dangerous areas in 3D, with one row
 * for areas and one for selected ones. The constructor hands that table to the base.
 */
#include "areas/dangerous_area/dangerous_area_map_layer.h"

#include "areas/dangerous_area/dangerous_area_plugin.h"

namespace vemo::kairon::pilot_deck {

// Colours carry alpha in the top byte: 0x64ffff00 is alpha 100 over 255, 255, 0, the same as the
// brush in DangerousAreaPainter.
const AreaLayerValues& DangerousAreaMapLayer::values()
{
    // role, contents, fill, edge half height, edge half width, edge colour
    static const AreaLayerValues table{"pilotdeck.plugin.dangerous_area.layer_dangerous_area",
                                       "Dangerous Area",
                                       false,
                                       features::artifact_provider::ArtifactUsage::DangerousArea,
                                       AreaOverlay::none,
                                       false,
                                       {
                                           {0, AreaRoleContents::areas, 0x64ffff00, 0.02f, 0.02f, 0xffff0000},
                                           {1, AreaRoleContents::selected, 0x00ffff00, 0.02f, 0.02f, 0x28aa32aa},
                                       }};
    return table;
}

DangerousAreaMapLayer::DangerousAreaMapLayer(boost::shared_ptr<DangerousAreaPlugin> owner)
    : AreaMapLayer(std::move(owner), values())
{
}

} // namespace vemo::kairon::pilot_deck
