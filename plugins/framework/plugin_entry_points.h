// The rules behind a plug-in library's exports, written once for every plug-in:
// each library defines the five functions of plugin_host/plugin_exports.h and
// forwards to these. Called by the host on its GUI thread.
#pragma once

#include "host_api/plugin_host/plugin_exports.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>

namespace vemo::plugin {

// The interface version when the host's range holds it, else -1.
int negotiatePluginVersion(int hostMin, int hostMax);

// Empties plugin, then makes a T only for the version this framework speaks.
template <class T>
void createPlugin(boost::shared_ptr<IPlugin>& plugin, int version)
{
    plugin.reset();
    if (version == pluginInterfaceVersion) {
        plugin = boost::make_shared<T>();
    }
}

// The host's log manager becomes this library's default, if it has logged nothing yet.
void adoptHostLogManager(const std::shared_ptr<system::util::LogManager>& manager);

} // namespace vemo::plugin
