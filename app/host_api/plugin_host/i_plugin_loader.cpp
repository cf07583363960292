/*
 * Anchors the loader interface's virtual destructor, so deleting through the interface reaches the
 * implementation's cleanup.
 */
#include "host_api/plugin_host/i_plugin_loader.h"

namespace vemo::plugin {

IPluginLoader::~IPluginLoader() = default;

} // namespace vemo::plugin
