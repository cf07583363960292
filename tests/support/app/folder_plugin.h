// A plug-in object that is only its folder: for code that reads a plug-in's
// installed files. Test thread.
#pragma once

#include "host_api/plugin_host/i_plugin.h"

#include <boost/filesystem/path.hpp>

namespace vemo::kairon::pilot_deck::test {

// The directory is the only state; the other getters answer fixed values. setState therefore has
// no effect on getState, which stays at created, and getHost gives a null pointer.
class FolderPlugin : public plugin::IPlugin {
public:
    explicit FolderPlugin(boost::filesystem::path directory) : directory_(std::move(directory)) {}

    std::string getIdentifier() override { return "pilotdeck.plugin.test"; }
    std::string getName() override { return "test"; }
    std::vector<std::string> getDependencies() override { return {}; }
    boost::shared_ptr<plugin::IPluginHost> getHost() override { return {}; }
    void setPluginDirectory(const boost::filesystem::path& directory) override { directory_ = directory; }
    // Gives the constructor's path until setPluginDirectory replaces it; nothing here checks that
    // the folder exists.
    boost::filesystem::path getPluginDirectory() override { return directory_; }
    plugin::PluginState getState() override { return plugin::PluginState::created; }
    void setState(plugin::PluginState) override {}
    // Reports failure whatever host is passed, and keeps no reference to it.
    bool initialize(const boost::shared_ptr<plugin::IPluginHost>&) override { return false; }
    void finalize() override {}

private:
    boost::filesystem::path directory_;
};

} // namespace vemo::kairon::pilot_deck::test
