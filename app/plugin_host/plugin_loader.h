// Owns one plug-in library: loads <folder>/bin/<stem>.so, binds its five
// exports, negotiates against the host's API range, hands over the log manager
// and creates the plug-in object at most once. Made by the plug-in manager (and
// its package installer) on the GUI thread, which makes every call; no lock.
#pragma once

#include "plugin_host/i_plugin_loader.h"
#include "host_api/plugin_host/plugin_exports.h"

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace vemo::kairon::pilot_deck {

class PluginManagerService;

class PluginLoader : public vemo::plugin::IPluginLoader {
public:
    // Never throws for a missing library or export: such a loader answers "",
    // null and created.
    PluginLoader(boost::shared_ptr<PluginManagerService> host, const boost::filesystem::path& folder,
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
    struct Exports {
        decltype(&VemoPluginGetIdentifier) getIdentifier = nullptr;
        decltype(&VemoPluginGetName) getName = nullptr;
        decltype(&VemoPluginNegotiateVersion) negotiateVersion = nullptr;
        decltype(&VemoPluginCreatePlugin) createPlugin = nullptr;
        decltype(&VemoPluginInitSetDefaultLogManager) setDefaultLogManager = nullptr;
    };

    void bindExports();
    void finalizeRunningPlugin();
    // Whether the library may go: the object, if any, is gone and was not left
    // running or half-finalised.
    bool releasePlugin();
    void unloadLibrary();

    boost::shared_ptr<PluginManagerService> host_;
    const boost::filesystem::path folder_;
    const std::string folderText_;
    const std::string libraryPath_;
    void* library_ = nullptr;
    Exports exports_;
    boost::shared_ptr<vemo::plugin::IPlugin> plugin_;
    bool negotiationFailed_ = false;
};

} // namespace vemo::kairon::pilot_deck
