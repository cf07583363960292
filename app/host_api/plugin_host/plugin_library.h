// One opened plug-in library, <folder>/bin/<stem>.so, with its five exports
// bound by name: the host's loader builds on it, and library tests call the
// exports through it. A missing library or export is logged, never thrown; its
// pointers stay null. Unloads when it goes unless told to stay. One thread.
#pragma once

#include "host_api/plugin_host/plugin_exports.h"

#include <boost/filesystem/path.hpp>

#include <string>

namespace vemo::system::util {
class Logger;
}

namespace vemo::plugin {

// "vemo.kairon.pilotdeck.PluginLoader": every loader and library logs there.
const system::util::Logger& pluginLoaderLogger();

class PluginLibrary {
public:
    struct Exports {
        decltype(&VemoPluginGetIdentifier) getIdentifier = nullptr;
        decltype(&VemoPluginGetName) getName = nullptr;
        decltype(&VemoPluginNegotiateVersion) negotiateVersion = nullptr;
        decltype(&VemoPluginCreatePlugin) createPlugin = nullptr;
        // Optional.
        decltype(&VemoPluginInitSetDefaultLogManager) setDefaultLogManager = nullptr;
    };

    PluginLibrary(const boost::filesystem::path& folder, const boost::filesystem::path& stem);
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;
    ~PluginLibrary();

    bool loaded() const { return library_ != nullptr; }
    // All null once the library stays loaded or failed to load.
    const Exports& exports() const { return exports_; }
    // For code of the library that may still run: it is never unloaded.
    void stayLoaded();

private:
    void bindExports();

    const std::string folderText_;
    const std::string libraryPath_;
    void* library_ = nullptr;
    Exports exports_;
};

} // namespace vemo::plugin
