/*
 * Sets up the dangerous area plug-in by passing the base a row of values, the command list and two
 * factories, one for the map layer and one for the painter. The one behaviour added here is a
 * rebuild of the category tabs when the robot connection changes.
 */
#include "areas/dangerous_area/dangerous_area_plugin.h"

#include "areas/dangerous_area/dangerous_area_commands.h"
#include "areas/dangerous_area/dangerous_area_map_layer.h"
#include "areas/dangerous_area/dangerous_area_painter.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck {

const AreaKindValues& DangerousAreaPlugin::values()
{
    static const AreaKindValues row{"pilotdeck.plugin.dangerous_area", "Kairon Dangerous Area",
                                    features::artifact_provider::ArtifactUsage::DangerousArea, true,
                                    {AreaLateStep::painter, AreaLateStep::robotEvents, AreaLateStep::layers}};
    return row;
}

// values() is static and the lambdas capture nothing, so the whole argument can be built before
// the base is constructed.
DangerousAreaPlugin::DangerousAreaPlugin()
    : AreaPlugin({values(), dangerousAreaCommandRows(),
                  {[](const boost::shared_ptr<DangerousAreaPlugin>& owner) {
                      return boost::make_shared<DangerousAreaMapLayer>(owner);
                  }},
                  [](const boost::shared_ptr<IMapEditorView>& view) {
                      return boost::make_shared<DangerousAreaPainter>(view);
                  }})
{
}

void DangerousAreaPlugin::onRobotConnectionChanged(const boost::shared_ptr<IRobot>&)
{
    rebuildCategoryTabs();
}

} // namespace vemo::kairon::pilot_deck
