/*
 * Ties the life of a plug-in object to the shared library that holds its code. The constructor
 * opens the library and binds its exports; getOrCreatePlugin later negotiates a version and
 * creates the object, which the other calls then report on. A failed load or binding shows up as
 * null pointers in exports_, and the public calls test for these. On destruction the object must
 * go before the library, because its code, destructor included, lives there.
 */
#include "plugin_host/plugin_loader.h"

#include "host_api/plugin_host/i_plugin.h"
#include "plugin_host/plugin_manager_service.h"
#include "system/util/log_manager.h"
#include "system/util/logger.h"

#include <boost/weak_ptr.hpp>

#include <dlfcn.h>

#include <exception>

namespace vemo::kairon::pilot_deck {
namespace {

using vemo::plugin::IPlugin;
using vemo::plugin::PluginState;

const system::util::Logger& loaderLogger()
{
    static const system::util::Logger logger("vemo.kairon.pilotdeck.PluginLoader");
    return logger;
}

// dlerror() hands out its message once and then forgets it, so a second call for the same failure
// would yield the fallback text.
std::string lastLoadError()
{
    const char* text = ::dlerror();
    return text != nullptr ? text : "unknown error";
}

// The pending error is cleared first, so that the logged text belongs to this lookup. The required
// flag changes only the log level; a missing symbol comes back as null either way.
template <typename Function>
Function bindExport(void* library, const char* name, const std::string& libraryPath, bool required)
{
    ::dlerror();
    void* symbol = ::dlsym(library, name);
    if (symbol == nullptr) {
        const std::string error = lastLoadError();
        const char* format = "failed to get function address of %s in %s, error: %s.";
        if (required) {
            loaderLogger().error(format, name, libraryPath.c_str(), error.c_str());
        } else {
            loaderLogger().warn(format, name, libraryPath.c_str(), error.c_str());
        }
    }
    return reinterpret_cast<Function>(symbol);
}

} // namespace

// libraryPath_ is built from folderText_, so the members must stay declared in this order. Folder
// /opt/p with stem abc gives /opt/p/bin/abc.so.
PluginLoader::PluginLoader(boost::shared_ptr<PluginManagerService> host, const boost::filesystem::path& folder,
                           const boost::filesystem::path& stem)
    : host_(std::move(host)),
      folder_(folder),
      folderText_(folder.string()),
      libraryPath_(folderText_ + "/bin/" + stem.string() + ".so")
{
    // RTLD_NOW makes an unresolved symbol fail here instead of at a later call. RTLD_LOCAL keeps
    // the equally named exports of different plug-ins from being used to resolve one another's
    // symbols.
    library_ = ::dlopen(libraryPath_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) {
        loaderLogger().error("failed to load %s, error: %s.", libraryPath_.c_str(), lastLoadError().c_str());
        return;
    }
    loaderLogger().info("%s loaded.", libraryPath_.c_str());
    bindExports();
}

void PluginLoader::bindExports()
{
    exports_.getIdentifier =
        bindExport<decltype(exports_.getIdentifier)>(library_, "VemoPluginGetIdentifier", libraryPath_, true);
    exports_.getName = bindExport<decltype(exports_.getName)>(library_, "VemoPluginGetName", libraryPath_, true);
    exports_.negotiateVersion =
        bindExport<decltype(exports_.negotiateVersion)>(library_, "VemoPluginNegotiateVersion", libraryPath_, true);
    exports_.createPlugin =
        bindExport<decltype(exports_.createPlugin)>(library_, "VemoPluginCreatePlugin", libraryPath_, true);
    exports_.setDefaultLogManager = bindExport<decltype(exports_.setDefaultLogManager)>(
        library_, "VemoPluginInitSetDefaultLogManager", libraryPath_, false);
}

// The order matters: finalise while the object exists, drop the object, forget the export
// pointers, and only then close the library they point into.
PluginLoader::~PluginLoader()
{
    finalizeRunningPlugin();
    const bool libraryFree = releasePlugin();
    exports_ = Exports{};
    if (libraryFree) {
        unloadLibrary();
    } else if (library_ != nullptr) {
        loaderLogger().warn("plugin in %s is still in use, its shared library stays loaded.", folderText_.c_str());
    }
    library_ = nullptr;
    host_.reset();
}

void PluginLoader::finalizeRunningPlugin()
{
    if (!plugin_ || plugin_->getState() != PluginState::running) {
        return;
    }
    // An exception leaving a destructor would end the process, so it is logged and dropped. If the
    // plug-in still reports running afterwards, releasePlugin keeps the library loaded.
    try {
        plugin_->finalize();
        loaderLogger().info("%s finalized.", folderText_.c_str());
    } catch (const std::exception& error) {
        loaderLogger().error("failed to finalize plugin %s, exception: %s.", folderText_.c_str(), error.what());
    } catch (...) {
        loaderLogger().error("failed to finalize plugin %s, unknown exception.", folderText_.c_str());
    }
}

bool PluginLoader::releasePlugin()
{
    if (!plugin_) {
        return true;
    }
    // The state is read before the reset, as the object may be gone after it. The weak pointer
    // then tells whether someone else still holds the object; being local, it is itself gone
    // before unloadLibrary runs.
    const PluginState state = plugin_->getState();
    const boost::weak_ptr<IPlugin> watch = plugin_;
    plugin_.reset();
    // A running or half-finalised plug-in may have left services or callbacks
    // whose code lives in the library.
    return watch.expired() && state != PluginState::running && state != PluginState::finalizationFailed;
}

void PluginLoader::unloadLibrary()
{
    if (library_ != nullptr && ::dlclose(library_) != 0) {
        loaderLogger().error("failed to unload shared library in %s, error: %s.", folderText_.c_str(),
                             lastLoadError().c_str());
    }
}

std::string PluginLoader::getIdentifier()
{
    // The empty string for a missing export is what createLoader in the manager tests for to
    // reject a library.
    return exports_.getIdentifier != nullptr ? exports_.getIdentifier() : std::string();
}

std::string PluginLoader::getName()
{
    return exports_.getName != nullptr ? exports_.getName() : std::string();
}

boost::shared_ptr<IPlugin> PluginLoader::getOrCreatePlugin()
{
    // Returns the existing object, or null when an export needed for creation is missing. A failed
    // attempt is not remembered here, so a later call negotiates again.
    if (plugin_ || exports_.negotiateVersion == nullptr || exports_.createPlugin == nullptr) {
        return plugin_;
    }
    const std::string id = getIdentifier();
    const int version = exports_.negotiateVersion(host_->getApiMinimum(), host_->getApiMaximum());
    // Only a negative answer is a refusal; zero counts as a negotiated version.
    if (version < 0) {
        negotiationFailed_ = true;
        loaderLogger().error("failed to negotiated version with plugin %s (%d)", id.c_str(), version);
        return nullptr;
    }
    // Handed over before createPlugin, so the plug-in can log from its constructor on. The export
    // is optional, hence the test.
    if (exports_.setDefaultLogManager != nullptr) {
        exports_.setDefaultLogManager(system::util::LogManager::getDefault());
    }
    loaderLogger().info("plugin %s version %d negotiated", id.c_str(), version);
    exports_.createPlugin(plugin_, version);
    if (plugin_) {
        plugin_->setPluginDirectory(folder_);
    } else {
        loaderLogger().error("failed to create plugin %s", id.c_str());
    }
    return plugin_;
}

boost::shared_ptr<IPlugin> PluginLoader::getPlugin()
{
    return plugin_;
}

PluginState PluginLoader::getStatus()
{
    // The object's own state wins once it exists. Without one, a loader whose library failed to
    // open still answers created, so callers must also check the plug-in pointer.
    if (plugin_) {
        return plugin_->getState();
    }
    return negotiationFailed_ ? PluginState::negotiationFailed : PluginState::created;
}

} // namespace vemo::kairon::pilot_deck
