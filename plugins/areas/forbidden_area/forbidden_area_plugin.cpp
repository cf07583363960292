/*
 * Assembles the forbidden area plug-in from its values row, its command list and factories for its
 * 3D layer and 2D painter; the base template gets them all at construction.
 */
#include "areas/forbidden_area/forbidden_area_plugin.h"

#include "areas/forbidden_area/forbidden_area_commands.h"
#include "areas/forbidden_area/forbidden_area_map_layer.h"
#include "areas/forbidden_area/forbidden_area_painter.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck {

const AreaKindValues& ForbiddenAreaPlugin::values()
{
    static const AreaKindValues row{"pilotdeck.plugin.forbidden_area", "Kairon Forbidden Area",
                                    features::artifact_provider::ArtifactUsage::ForbiddenArea, false,
                                    {AreaLateStep::painter, AreaLateStep::layers}};
    return row;
}

// The layer factory receives the owner as an argument instead of capturing this, because no shared
// pointer to the plug-in can be had while its constructor runs.
ForbiddenAreaPlugin::ForbiddenAreaPlugin()
    : AreaPlugin({values(), forbiddenAreaCommandRows(),
                  {[](const boost::shared_ptr<ForbiddenAreaPlugin>& owner) {
                      return boost::make_shared<ForbiddenAreaMapLayer>(owner);
                  }},
                  [](const boost::shared_ptr<IMapEditorView>& view) {
                      return boost::make_shared<ForbiddenAreaPainter>(view);
                  }})
{
}

} // namespace vemo::kairon::pilot_deck
