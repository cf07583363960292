// The life-cycle state of one plug-in object, as the plug-in reports it through
// IPlugin::getState and the loader through getStatus. The values cross the
// library boundary and are fixed.
#pragma once

#include <cstdint>

namespace vemo::plugin {

enum class PluginState : int32_t {
    created = 0,
    // Reported by the loader only: there is no object.
    negotiationFailed = 1,
    // Written by the host: initialize failed or threw, a dependency failed, or a cycle.
    initializationFailed = 2,
    running = 3,
    // Written by the host: finalize threw.
    finalizationFailed = 4,
    finalized = 5,
};

} // namespace vemo::plugin
