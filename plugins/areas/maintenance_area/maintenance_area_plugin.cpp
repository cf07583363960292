/*
 * Assembles the maintenance area plug-in from its values row, its command list and a factory for
 * its 3D layer.
 */
#include "areas/maintenance_area/maintenance_area_plugin.h"

#include "areas/maintenance_area/maintenance_area_commands.h"
#include "areas/maintenance_area/maintenance_area_map_layer.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck {

const AreaKindValues& MaintenanceAreaPlugin::values()
{
    static const AreaKindValues row{"pilotdeck.plugin.maintenance_area", "Kairon Maintenance Area",
                                    features::artifact_provider::ArtifactUsage::MaintenanceArea, true,
                                    {AreaLateStep::robotEvents, AreaLateStep::layers}};
    return row;
}

// The last argument is empty where the forbidden area passes a painter factory, as this kind has
// no painter. The layer factory is given the owner as an argument, since no shared pointer to the
// plug-in exists during construction.
MaintenanceAreaPlugin::MaintenanceAreaPlugin()
    : AreaPlugin({values(), maintenanceAreaCommandRows(),
                  {[](const boost::shared_ptr<MaintenanceAreaPlugin>& owner) {
                      return boost::make_shared<MaintenanceAreaMapLayer>(owner);
                  }},
                  {}})
{
}

void MaintenanceAreaPlugin::onRobotConnectionChanged(const boost::shared_ptr<IRobot>&)
{
    rebuildCategoryTabs();
}

} // namespace vemo::kairon::pilot_deck
