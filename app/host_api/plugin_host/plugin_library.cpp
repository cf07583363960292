/*
 * Opens a shared library, resolves its exports into a table of function pointers and closes it at
 * destruction. The constructor loads and then calls bindExports; a failure at either step is
 * logged and leaves null pointers, so callers test a pointer before calling through it. Giving up
 * the handle is how a library is kept in memory past its owner.
 */
#include "host_api/plugin_host/plugin_library.h"

#include "system/util/logger.h"

#include <dlfcn.h>

namespace vemo::plugin {
namespace {

std::string lastLoadError()
{
    // Reading the message also clears it, so each failure may ask only once; a second call would
    // give null.
    const char* text = ::dlerror();
    return text != nullptr ? text : "unknown error";
}

template <typename Function>
Function bindExport(void* library, const char* name, const std::string& libraryPath, bool required)
{
    ::dlerror();
    // The dlerror call just before discards any older message, so the text read after a failure
    // belongs to this lookup.
    void* symbol = ::dlsym(library, name);
    if (symbol == nullptr) {
        const std::string error = lastLoadError();
        const char* format = "failed to get function address of %s in %s, error: %s.";
        if (required) {
            pluginLoaderLogger().error(format, name, libraryPath.c_str(), error.c_str());
        } else {
            pluginLoaderLogger().warn(format, name, libraryPath.c_str(), error.c_str());
        }
    }
    return reinterpret_cast<Function>(symbol);
}

} // namespace

const system::util::Logger& pluginLoaderLogger()
{
    static const system::util::Logger logger("vemo.kairon.pilotdeck.PluginLoader");
    return logger;
}

// Folder /p with stem nav opens /p/bin/nav.so. The path is built from folderText_, which therefore
// has to stay declared ahead of libraryPath_.
PluginLibrary::PluginLibrary(const boost::filesystem::path& folder, const boost::filesystem::path& stem)
    : folderText_(folder.string()), libraryPath_(folderText_ + "/bin/" + stem.string() + ".so")
{
    // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL
    // keeps the equally named exports of different plug-ins from satisfying each other's symbols.
    library_ = ::dlopen(libraryPath_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) {
        pluginLoaderLogger().error("failed to load %s, error: %s.", libraryPath_.c_str(), lastLoadError().c_str());
        return;
    }
    pluginLoaderLogger().info("%s loaded.", libraryPath_.c_str());
    bindExports();
}

void PluginLibrary::bindExports()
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

void PluginLibrary::stayLoaded()
{
    if (library_ != nullptr) {
        pluginLoaderLogger().warn("plugin in %s is still in use, its shared library stays loaded.",
                                  folderText_.c_str());
    }
    exports_ = Exports{};
    // The destructor closes only a non-null handle, so forgetting it here keeps the code mapped;
    // loaded() answers false from now on.
    library_ = nullptr;
}

PluginLibrary::~PluginLibrary()
{
    exports_ = Exports{};
    if (library_ != nullptr && ::dlclose(library_) != 0) {
        pluginLoaderLogger().error("failed to unload shared library in %s, error: %s.", folderText_.c_str(),
                                   lastLoadError().c_str());
    }
}

} // namespace vemo::plugin
