#include "config_tool/resources/config_tool_resources.h"

#include <QtGlobal>

#include <mutex>

// Q_INIT_RESOURCE names a function of the global namespace.
static void registerConfigToolResources()
{
    Q_INIT_RESOURCE(pilotdeck_config_tool);
    Q_INIT_RESOURCE(pilotdeck_config_tool_icons);
}

namespace vemo::kairon::pilot_deck {

void initConfigToolResources()
{
    static std::once_flag once;
    std::call_once(once, registerConfigToolResources);
}

} // namespace vemo::kairon::pilot_deck
