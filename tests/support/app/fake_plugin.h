// A plug-in object that is only a folder and an id, for host code that asks a
// plug-in for its directory (command icons) without loading a library.
// GUI thread.
#pragma once

#include "host_api/plugin_host/i_plugin.h"

#include <string>
#include <utility>

namespace vemo::kairon::pilot_deck::test {

class FakePlugin : public plugin::IPlugin {
public:
    FakePlugin(std::string id, boost::filesystem::path directory) : id_(std::move(id)), directory_(std::move(directory))
    {
    }

    std::string getIdentifier() override { return id_; }
    std::string getName() override { return id_; }
    std::vector<std::string> getDependencies() override { return {}; }
    boost::shared_ptr<plugin::IPluginHost> getHost() override { return nullptr; }
    void setPluginDirectory(const boost::filesystem::path& directory) override { directory_ = directory; }
    boost::filesystem::path getPluginDirectory() override { return directory_; }
    plugin::PluginState getState() override { return state_; }
    void setState(plugin::PluginState state) override { state_ = state; }
    bool initialize(const boost::shared_ptr<plugin::IPluginHost>&) override { return true; }
    void finalize() override {}

private:
    std::string id_;
    boost::filesystem::path directory_;
    plugin::PluginState state_ = plugin::PluginState::running;
};

} // namespace vemo::kairon::pilot_deck::test
