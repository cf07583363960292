// One loaded plug-in library and the plug-in object made from it. The plug-in
// manager keeps one per registered plug-in; all calls come from the GUI thread.
#pragma once

#include "host_api/plugin_host/plugin_state.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace vemo::plugin {

class IPlugin;

class IPluginLoader {
public:
    // Finalises a running plug-in, releases it and unloads the library.
    virtual ~IPluginLoader();

    // "" when the library or its export is missing.
    virtual std::string getIdentifier() = 0;
    virtual std::string getName() = 0;
    // Negotiates and creates on the first successful call; null when it cannot.
    virtual boost::shared_ptr<IPlugin> getOrCreatePlugin() = 0;
    // The object or null; never creates.
    virtual boost::shared_ptr<IPlugin> getPlugin() = 0;
    // The object's state, or negotiationFailed / created while there is none.
    virtual PluginState getStatus() = 0;
};

} // namespace vemo::plugin
