/*
 * Assembles the coverage area plug-in by passing its base the kind's values, the command list and
 * the functions that make its map layer and painter.
 */
#include "areas/coverage_area/coverage_area_plugin.h"

#include "areas/coverage_area/coverage_area_commands.h"
#include "areas/coverage_area/coverage_area_map_layer.h"
#include "areas/coverage_area/coverage_area_painter.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck {

const AreaKindValues& CoverageAreaPlugin::values()
{
    static const AreaKindValues row{"pilotdeck.plugin.coverage_area", "Kairon Coverage Area",
                                    features::artifact_provider::ArtifactUsage::CoverageArea, false,
                                    {AreaLateStep::painter, AreaLateStep::layers}};
    return row;
}

// The layer and painter are passed as functions, not objects: the layer needs a shared pointer to
// the finished plug-in and the painter needs a view, and each arrives as an argument when its
// function is called.
CoverageAreaPlugin::CoverageAreaPlugin()
    : AreaPlugin({values(), coverageAreaCommandRows(),
                  {[](const boost::shared_ptr<CoverageAreaPlugin>& owner) {
                      return boost::make_shared<CoverageAreaMapLayer>(owner);
                  }},
                  [](const boost::shared_ptr<IMapEditorView>& view) {
                      return boost::make_shared<CoverageAreaPainter>(view);
                  }})
{
}

} // namespace vemo::kairon::pilot_deck
