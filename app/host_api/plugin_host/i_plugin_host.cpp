#include "host_api/plugin_host/i_plugin_host.h"

namespace vemo::plugin {

// Out of line: one copy of the type information, shared with the plug-ins.
IPluginHost::~IPluginHost() = default;

} // namespace vemo::plugin
