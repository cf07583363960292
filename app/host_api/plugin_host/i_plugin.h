// One plug-in object, created inside a plug-in library and driven by the host:
// told its folder after creation, initialised after its dependencies, finalised
// after its dependants. The host calls every operation on its GUI thread.
#pragma once

#include "host_api/plugin_host/plugin_state.h"

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace vemo::plugin {

class IPluginHost;

class IPlugin {
public:
    virtual ~IPlugin();

    virtual std::string getIdentifier() = 0;
    virtual std::string getName() = 0;
    // Ids of the plug-ins that must be running before this one.
    virtual std::vector<std::string> getDependencies() = 0;
    // The host kept by initialize; empty before.
    virtual boost::shared_ptr<IPluginHost> getHost() = 0;
    // The folder holding the plug-in's plugin.json (its library lies in bin/).
    virtual void setPluginDirectory(const boost::filesystem::path& directory) = 0;
    virtual boost::filesystem::path getPluginDirectory() = 0;
    virtual PluginState getState() = 0;
    virtual void setState(PluginState state) = 0;
    // True when running; true at once when already running. Keeps the host and
    // takes the context from it (false when there is none).
    virtual bool initialize(const boost::shared_ptr<IPluginHost>& host) = 0;
    // Removes what initialize registered, drops host and context, state finalized.
    virtual void finalize() = 0;
};

} // namespace vemo::plugin
