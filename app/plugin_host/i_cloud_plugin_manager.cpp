/*
 * Defines the interface's virtual destructor out of line, which gives its vtable one home.
 */
#include "plugin_host/i_cloud_plugin_manager.h"

namespace vemo::kairon::pilot_deck {

ICloudPluginManager::~ICloudPluginManager() = default;

} // namespace vemo::kairon::pilot_deck
