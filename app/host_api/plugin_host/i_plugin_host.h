// The plug-in host as plug-ins see it: handed to each plug-in's initialize.
// Plug-ins call it from inside their initialize and finalize, on the GUI thread.
#pragma once

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace vemo::context {
class IContext;
}

namespace vemo::plugin {

class IPlugin;

class IPluginHost {
public:
    virtual ~IPluginHost();

    virtual std::string getId() = 0;
    virtual std::string getName() = 0;
    // Every created plug-in object, in id order.
    virtual std::vector<boost::shared_ptr<IPlugin>> getPlugins() = 0;
    // The same, only those running.
    virtual std::vector<boost::shared_ptr<IPlugin>> getRunningPlugins() = 0;
    // Initialises the plug-in after its dependencies; the running object or null.
    virtual boost::shared_ptr<IPlugin> initializePlugin(const std::string& id) = 0;
    // Stops the plug-in after every plug-in that depends on it; read its state after.
    virtual void stopPlugin(const std::string& id) = 0;
    // Null until the host has been given one.
    virtual boost::shared_ptr<context::IContext> getContext() = 0;
};

} // namespace vemo::plugin
