/*
 * Holds the table that makes the common area layer a coverage area layer, and passes it with the
 * owner to AreaMapLayer.
 */
#include "areas/coverage_area/coverage_area_map_layer.h"

#include "areas/coverage_area/coverage_area_plugin.h"

namespace vemo::kairon::pilot_deck {

// Static, since the constructor calls it before the base exists. The rows stand in role order 2,
// 0, 1, so a row's position is not its role. Fill colours carry alpha first: 0x64b34d61 is alpha
// 100, red 179, green 77, blue 97, the same as the 2D painter's brush.
const AreaLayerValues& CoverageAreaMapLayer::values()
{
    // role, contents, fill, edge half height, edge half width, edge colour
    static const AreaLayerValues table{"pilotdeck.plugin.coverage_area.layer_coverage_area",
                                       "Coverage Area",
                                       true,
                                       features::artifact_provider::ArtifactUsage::CoverageArea,
                                       AreaOverlay::none,
                                       false,
                                       {
                                           {2, AreaRoleContents::drawnLine, 0, 0, 0, 0},
                                           {0, AreaRoleContents::areas, 0x64b34d61, 0.01f, 0.02f, 0x008800ff},
                                           {1, AreaRoleContents::selected, 0x00709200, 0.01f, 0.02f, 0x28aa32aa},
                                       }};
    // The table is built on the first call and the reference stays valid afterwards.
    return table;
}

CoverageAreaMapLayer::CoverageAreaMapLayer(boost::shared_ptr<CoverageAreaPlugin> owner)
    : AreaMapLayer(std::move(owner), values())
{
}

} // namespace vemo::kairon::pilot_deck
