// Base of every plug-in object: keeps the folder the host tells it after
// creation. The rest of IPlugin is the plug-in's own. Called by the host on the
// GUI thread.
#pragma once

#include "host_api/plugin_host/i_plugin.h"

#include <boost/filesystem/path.hpp>

namespace vemo::plugin {

class BasePlugin : public IPlugin {
public:
    void setPluginDirectory(const boost::filesystem::path& directory) override;
    boost::filesystem::path getPluginDirectory() override;

private:
    boost::filesystem::path directory_;
};

} // namespace vemo::plugin
