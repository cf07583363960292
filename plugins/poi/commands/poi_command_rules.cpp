/*
 * Each rule reads the plug-in's state afresh and stores nothing, so a button follows a changed
 * robot, map or selection at the next query.
 */
#include "poi/commands/poi_command_rules.h"

#include "poi/plugin/poi_plugin.h"
#include "host_api/workspace/i_workspace.h"

namespace vemo::kairon::pilot_deck::poi_rules {

bool robot(const PoiPlugin& plugin)
{
    return static_cast<bool>(plugin.currentRobot());
}

bool pois(const PoiPlugin& plugin)
{
    const auto map = plugin.currentPoiMap();
    // A missing map counts as having no POIs.
    return map && !map->empty();
}

bool selection(const PoiPlugin& plugin)
{
    return plugin.isSelectPoiWorkmodeActive() && !plugin.selectedPois().empty();
}

bool workspace(const PoiPlugin& plugin)
{
    return static_cast<bool>(plugin.workspace());
}

} // namespace vemo::kairon::pilot_deck::poi_rules
