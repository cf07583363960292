/*
 * Supplies the table of roles and colours from which the shared area layer shows forbidden areas
 * in 3D; the constructor only passes that table and the owner to the base.
 */
#include "areas/forbidden_area/forbidden_area_map_layer.h"

#include "areas/forbidden_area/forbidden_area_plugin.h"

namespace vemo::kairon::pilot_deck {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The areas fill 0x64b34d61 has the same bytes as the 2D painter's brush QColor(179,
// 77, 97, 100), alpha first; change both to keep the views alike.
const AreaLayerValues& ForbiddenAreaMapLayer::values()
{
    // role, contents, fill, edge half height, edge half width, edge colour
    static const AreaLayerValues table{"pilotdeck.plugin.forbidden_area.layer_forbidden_area",
                                       "Forbidden Area",
                                       true,
                                       features::artifact_provider::ArtifactUsage::ForbiddenArea,
                                       AreaOverlay::none,
                                       false,
                                       {
                                           {4, AreaRoleContents::drawnLine, 0, 0, 0, 0},
                                           {0, AreaRoleContents::areas, 0x64b34d61, 0.01f, 0.01f, 0x28ff0000},
                                           {1, AreaRoleContents::margins, 0x88ff4242, 0.01f, 0.01f, 0x28ff0000},
                                           {2, AreaRoleContents::selected, 0x00709200, 0.01f, 0.01f, 0x28aa32aa},
                                           {3, AreaRoleContents::selectedMargins, 0x28aa32aa, 0.01f, 0.01f, 0x28aa32aa},
                                       }};
    return table;
}

// values() is static, so it may be called before the base is constructed.
ForbiddenAreaMapLayer::ForbiddenAreaMapLayer(boost::shared_ptr<ForbiddenAreaPlugin> owner)
    : AreaMapLayer(std::move(owner), values())
{
}

} // namespace vemo::kairon::pilot_deck
