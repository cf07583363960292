// Owns one plug-in library: loads <folder>/bin/<stem>.so, binds its five
// exports, negotiates against the host's API range, hands over the log manager
// and creates the plug-in object at most once. Made by the plug-in manager (and
// its package installer) on the GUI thread, which makes every call; no lock.
// The host is what it negotiates against: the manager, or a test's range.
#pragma once

#include "host_api/plugin_host/i_plugin_api_range.h"
#include "host_api/plugin_host/i_plugin_loader.h"
#include "host_api/plugin_host/plugin_library.h"

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace vemo::kairon::pilot_deck {

class PluginLoader : public vemo::plugin::IPluginLoader {
public:
    // Never throws for a missing library or export: such a loader answers "",
    // null and created.
    PluginLoader(boost::shared_ptr<vemo::plugin::IPluginApiRange> host, const boost::filesystem::path& folder,
                 const boost::filesystem::path& stem);
    PluginLoader(const PluginLoader&) = delete;
    PluginLoader& operator=(const PluginLoader&) = delete;
    // Finalises a running plug-in and releases it; unloads the library only when
    // nothing else still holds the object and it left nothing registered.
    ~PluginLoader() override;

    std::string getIdentifier() override;
    std::string getName() override;
    boost::shared_ptr<vemo::plugin::IPlugin> getOrCreatePlugin() override;
    boost::shared_ptr<vemo::plugin::IPlugin> getPlugin() override;
    vemo::plugin::PluginState getStatus() override;

private:
    void finalizeRunningPlugin();
    // Whether the library may go: the object, if any, is gone and was not left
    // running or half-finalised.
    bool releasePlugin();

    boost::shared_ptr<vemo::plugin::IPluginApiRange> host_;
    const boost::filesystem::path folder_;
    const std::string folderText_;
    vemo::plugin::PluginLibrary library_;
    boost::shared_ptr<vemo::plugin::IPlugin> plugin_;
    bool negotiationFailed_ = false;
};

} // namespace vemo::kairon::pilot_deck
