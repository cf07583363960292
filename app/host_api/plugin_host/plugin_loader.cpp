/*
 * Drives a plug-in from its library's exports to a live object and back. Creation negotiates a
 * version, passes on the log manager, creates the object and then tells it its directory; later
 * calls return the same object. Teardown runs the other way: finalize, drop the reference, then
 * decide whether the library may be unloaded. State is asked of the object while there is one, and
 * otherwise derived from negotiationFailed_.
 */
#include "host_api/plugin_host/plugin_loader.h"

#include "host_api/plugin_host/i_plugin.h"
#include "system/detail/exception_base.h"
#include "system/util/log_manager.h"
#include "system/util/logger.h"

#include <boost/weak_ptr.hpp>

#include <exception>

namespace vemo::kairon::pilot_deck {

using vemo::plugin::IPlugin;
using vemo::plugin::PluginState;
using vemo::plugin::pluginLoaderLogger;

PluginLoader::PluginLoader(boost::shared_ptr<vemo::plugin::IPluginApiRange> host,
                           const boost::filesystem::path& folder, const boost::filesystem::path& stem)
    : host_(std::move(host)), folder_(folder), folderText_(folder.string()), library_(folder, stem)
{
}

PluginLoader::~PluginLoader()
{
    // Finalizing comes first because it needs both the object and the library's code; the state it
    // leaves behind then decides in releasePlugin whether unloading is possible.
    finalizeRunningPlugin();
    if (!releasePlugin()) {
        library_.stayLoaded();
    }
    // The library goes before the host reference: members leave in reverse order.
}

void PluginLoader::finalizeRunningPlugin()
{
    if (!plugin_ || plugin_->getState() != PluginState::running) {
        return;
    }
    // This runs inside the destructor, where an escaping exception would terminate the process, so
    // each kind is caught and logged.
    try {
        plugin_->finalize();
        pluginLoaderLogger().info("%s finalized.", folderText_.c_str());
    } catch (const system::detail::ExceptionBase& error) {
        // Its own message: what() leads with the throw site.
        pluginLoaderLogger().error("failed to finalize plugin %s, exception: %s.", folderText_.c_str(),
                                   error.message().c_str());
    } catch (const std::exception& error) {
        pluginLoaderLogger().error("failed to finalize plugin %s, exception: %s.", folderText_.c_str(), error.what());
    } catch (...) {
        pluginLoaderLogger().error("failed to finalize plugin %s, unknown exception.", folderText_.c_str());
    }
}

bool PluginLoader::releasePlugin()
{
    if (!plugin_) {
        return true;
    }
    // The state has to be read before the reset, which may destroy the object. The weak pointer
    // then shows whether someone else still holds it: with one outside holder, watch has not
    // expired and the result is false.
    const PluginState state = plugin_->getState();
    const boost::weak_ptr<IPlugin> watch = plugin_;
    plugin_.reset();
    // A running or half-finalised plug-in may have left services or callbacks
    // whose code lives in the library.
    return watch.expired() && state != PluginState::running && state != PluginState::finalizationFailed;
}

std::string PluginLoader::getIdentifier()
{
    const auto get = library_.exports().getIdentifier;
    return get != nullptr ? get() : std::string();
}

std::string PluginLoader::getName()
{
    const auto get = library_.exports().getName;
    return get != nullptr ? get() : std::string();
}

boost::shared_ptr<IPlugin> PluginLoader::getOrCreatePlugin()
{
    const vemo::plugin::PluginLibrary::Exports& exports = library_.exports();
    // Without both exports no object can be made, so plugin_ is returned as it is, here null.
    if (plugin_ || exports.negotiateVersion == nullptr || exports.createPlugin == nullptr) {
        return plugin_;
    }
    const std::string id = getIdentifier();
    // The range is asked for on each attempt, so a call after a failed negotiation can still
    // succeed. With a range of 1 to 3, an answer of 2 goes on to createPlugin, while -1 ends here.
    const int version = exports.negotiateVersion(host_->getApiMinimum(), host_->getApiMaximum());
    if (version < 0) {
        negotiationFailed_ = true;
        pluginLoaderLogger().error("failed to negotiated version with plugin %s (%d)", id.c_str(), version);
        return nullptr;
    }
    // Done before createPlugin so that logging during the object's construction already finds the
    // host's manager.
    if (exports.setDefaultLogManager != nullptr) {
        exports.setDefaultLogManager(system::util::LogManager::getDefault());
    }
    pluginLoaderLogger().info("plugin %s version %d negotiated", id.c_str(), version);
    exports.createPlugin(plugin_, version);
    if (plugin_) {
        plugin_->setPluginDirectory(folder_);
    } else {
        pluginLoaderLogger().error("failed to create plugin %s", id.c_str());
    }
    return plugin_;
}

boost::shared_ptr<IPlugin> PluginLoader::getPlugin()
{
    return plugin_;
}

PluginState PluginLoader::getStatus()
{
    if (plugin_) {
        return plugin_->getState();
    }
    return negotiationFailed_ ? PluginState::negotiationFailed : PluginState::created;
}

} // namespace vemo::kairon::pilot_deck
