#include "host_api/plugin_host/i_plugin.h"

namespace vemo::plugin {

// Out of line so that the type information exists once, in this library,
// for the host and every plug-in alike.
IPlugin::~IPlugin() = default;

} // namespace vemo::plugin
