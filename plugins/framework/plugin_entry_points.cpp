/*
 * Settles the interface version with the host and takes over its log manager.
 */
#include "framework/plugin_entry_points.h"

#include "system/util/log_manager.h"

#include <algorithm>

namespace vemo::plugin {

int negotiatePluginVersion(int hostMin, int hostMax)
{
    // Were the interface version 3, a host range of 4..6 would give low 4 and high 3, hence -1.
    const int low = std::max(hostMin, pluginInterfaceVersion);
    const int high = std::min(hostMax, pluginInterfaceVersion);
    return low > high ? -1 : high;
}

void adoptHostLogManager(const std::shared_ptr<system::util::LogManager>& manager)
{
    system::util::LogManager::setDefault(manager);
}

} // namespace vemo::plugin
