/*
 * Hosts the plug-ins: it finds them on disk, loads their libraries, and starts and stops them in
 * dependency order. Folders are queued with addPluginDirectory, loadPlugins turns them into
 * registry records with loaders, and initializePlugin or initializeAllPlugins starts them. The
 * registry, the folder queue and the dependants_ edges are shared state under hostMutex_, which is
 * recursive because public methods call one another while holding it. stopAllPlugins ends the
 * cycle and empties the registry. Package work is passed on to an installer.
 */
#include "plugin_host/plugin_manager_service.h"

#include "host_api/plugin_host/i_plugin.h"
#include "plugin_host/plugin_folder_scan.h"
#include "host_api/plugin_host/plugin_loader.h"
#include "plugin_host/plugin_package_installer.h"

#include <QCoreApplication>
#include <QDir>

#include <boost/filesystem/path.hpp>
#include <boost/make_shared.hpp>
#include <boost/thread/lock_guard.hpp>

#include <algorithm>

namespace vemo::kairon::pilot_deck {
namespace {

using plugin::IPlugin;
using plugin::PluginState;
using HostLock = boost::lock_guard<boost::recursive_mutex>;

} // namespace

PluginManagerService::PluginManagerService(std::string id, std::string name)
    : id_(std::move(id)), name_(std::move(name))
{
    // Uses the member, since the parameter of the same value has been moved from.
    setServiceId(id_);
    addProvide(typeid(plugin::IPluginHost));
    addDepend(&cloud_);
    addDepend(&config_);
}

PluginManagerService::~PluginManagerService() = default;

bool PluginManagerService::onStart()
{
    return true;
}

bool PluginManagerService::onStop()
{
    return true;
}

std::string PluginManagerService::getId()
{
    return id_;
}

std::string PluginManagerService::getName()
{
    return name_;
}

// Set the range before loadPlugins: a loader reads it when it negotiates, and a plug-in already
// created is not negotiated again. No lock is taken.
void PluginManagerService::setApiVersion(int minimum, int maximum)
{
    apiMinimum_ = minimum;
    apiMaximum_ = maximum;
}

int PluginManagerService::getApiMinimum() const
{
    return apiMinimum_;
}

int PluginManagerService::getApiMaximum() const
{
    return apiMaximum_;
}

void PluginManagerService::setContext(const boost::shared_ptr<context::IContext>& context)
{
    HostLock lock(hostMutex_);
    context_ = context;
}

boost::shared_ptr<context::IContext> PluginManagerService::getContext()
{
    HostLock lock(hostMutex_);
    return context_;
}

bool PluginManagerService::addPluginDirectory(const QString& path)
{
    const QByteArray text = path.toUtf8();
    if (!QDir(path).exists()) {
        logger().warn("failed to add plugin directory or directory not exists %s", text.constData());
        return false;
    }
    logger().info("add plugin directory:%s", text.constData());
    HostLock lock(hostMutex_);
    // Stored in canonical form so that removePluginDirectory can match another spelling of the
    // same folder. Queuing a folder twice does no harm, as the scan skips a path it has already
    // registered.
    pendingFolders_.push_back(QDir(path).canonicalPath());
    return true;
}

std::vector<QString> PluginManagerService::getPluginDirectories()
{
    HostLock lock(hostMutex_);
    // Lists folders still waiting to be scanned; it is empty again once loadPlugins has run.
    return pendingFolders_;
}

void PluginManagerService::removePluginDirectory(const QString& path)
{
    HostLock lock(hostMutex_);
    const QString canonical = QDir(path).canonicalPath();
    pendingFolders_.erase(std::remove(pendingFolders_.begin(), pendingFolders_.end(), canonical),
                          pendingFolders_.end());
}

void PluginManagerService::clearPluginDirectories()
{
    HostLock lock(hostMutex_);
    pendingFolders_.clear();
}

// Works in three passes: scan the queued folders into the registry, give each new record a loader,
// then create the plug-in objects. Creating them does not initialise them. It may be called again
// after more folders are queued; records that already have a loader keep it.
void PluginManagerService::loadPlugins()
{
    HostLock lock(hostMutex_);
    PluginFolderScan scan(registry_, logger());
    while (!pendingFolders_.empty()) {
        const QString folder = pendingFolders_.front();
        // Taken off the queue before the scan, so a folder is walked once even if the scan ends
        // early.
        pendingFolders_.erase(pendingFolders_.begin());
        scan.scanTree(QDir(folder));
    }
    for (auto it = registry_.begin(); it != registry_.end();) {
        PluginInfo& record = *it->second;
        if (!record.loader) {
            auto loader = createLoader(record);
            // The library must report the id it is registered under. If plugin.json says "a" and
            // the library answers "b", the record is dropped, because later lookups go by the
            // registry key.
            if (!loader || loader->getIdentifier() != it->first) {
                logger().warn("plugin id %s of %s create plugin loader failure", it->first.c_str(),
                           record.localPath.c_str());
                // erase() returns the next position, so the loop must not advance again.
                it = registry_.erase(it);
                continue;
            }
            record.loader = loader;
        }
        ++it;
    }
    for (const auto& [id, record] : registry_) {
        // The pass above left no record without a loader, so it is used unchecked. A plug-in that
        // cannot be created keeps its record, and getPlugins leaves it out.
        if (record->loader->getOrCreatePlugin()) {
            logger().info("plugin %s in %s loaded", id.c_str(), record->localPath.c_str());
        } else {
            logger().warn("failed to load plugin %s in %s", id.c_str(), record->localPath.c_str());
        }
    }
}

boost::shared_ptr<plugin::IPluginLoader> PluginManagerService::createLoader(const PluginInfo& record)
{
    try {
        auto loader = boost::make_shared<PluginLoader>(shared_from_this(), boost::filesystem::path(record.localPath),
                                                       boost::filesystem::path(record.id));
        if (loader->getIdentifier().empty()) {
            logger().warn("empty plugin id found in %s", record.localPath.c_str());
            return nullptr;
        }
        return loader;
    } catch (...) {
        return nullptr;
    }
}

PluginRegistry PluginManagerService::getPluginRecords()
{
    HostLock lock(hostMutex_);
    // The map is copied, so the caller can iterate without the lock, but the records in it are
    // shared with the host.
    return registry_;
}

void PluginManagerService::addPluginRecord(const boost::shared_ptr<PluginInfo>& record)
{
    HostLock lock(hostMutex_);
    // Replaces a record already held under this id, along with the registry's hold on its loader.
    registry_[record->id] = record;
}

// Asks for existing objects and creates none. The returned pointers are strong: a caller that
// still holds one when the loader is destroyed keeps the library from being unloaded.
std::vector<boost::shared_ptr<IPlugin>> PluginManagerService::getPlugins()
{
    HostLock lock(hostMutex_);
    std::vector<boost::shared_ptr<IPlugin>> plugins;
    for (const auto& entry : registry_) {
        if (entry.second->loader) {
            if (auto plugin = entry.second->loader->getPlugin()) {
                plugins.push_back(plugin);
            }
        }
    }
    return plugins;
}

std::vector<boost::shared_ptr<IPlugin>> PluginManagerService::getRunningPlugins()
{
    HostLock lock(hostMutex_);
    auto plugins = getPlugins();
    plugins.erase(std::remove_if(plugins.begin(), plugins.end(),
                                 [](const auto& plugin) { return plugin->getState() != PluginState::running; }),
                  plugins.end());
    return plugins;
}

void PluginManagerService::initializeAllPlugins()
{
    HostLock lock(hostMutex_);
    // Iterates over a copied list in id order. A plug-in already started as another's dependency
    // is met again here and returned at once as running.
    for (const auto& plugin : getPlugins()) {
        initializePlugin(plugin->getIdentifier());
    }
}

boost::shared_ptr<IPlugin> PluginManagerService::initializePlugin(const std::string& id)
{
    // Starts empty for each request, since it describes one chain of dependencies.
    std::set<std::string> inProgress;
    HostLock lock(hostMutex_);
    return doResolvePlugin_(id, inProgress);
}

// Starts the dependencies depth first and then the plug-in itself. Returns the running plug-in, or
// null when it or something it needs cannot start; a failure travels up the chain, marking each
// dependant as failed. The caller holds hostMutex_.
boost::shared_ptr<IPlugin> PluginManagerService::doResolvePlugin_(const std::string& id,
                                                                  std::set<std::string>& inProgress)
{
    const auto found = registry_.find(id);
    if (found == registry_.end() || !found->second->loader) {
        logger().error("doResolvePlugin_(), plugin id %s not found", id.c_str());
        return nullptr;
    }
    const auto& loader = found->second->loader;
    const auto plugin = loader->getOrCreatePlugin();
    if (!plugin) {
        return nullptr;
    }
    const PluginState status = loader->getStatus();
    if (status == PluginState::running) {
        return plugin;
    }
    // Only a fresh or cleanly finalised plug-in may start. One marked initializationFailed is
    // therefore not tried again.
    if (status != PluginState::created && status != PluginState::finalized) {
        return nullptr;
    }
    const std::vector<std::string> dependencies = plugin->getDependencies();
    if (!dependencies.empty()) {
        // Holds the ids on the path from the requested plug-in down to this one. If A needs B and
        // B needs A, resolving B finds A in the set; B fails first, then A. A plug-in that names
        // itself is caught the same way.
        inProgress.insert(id);
        for (const std::string& dependency : dependencies) {
            if (inProgress.count(dependency) != 0) {
                logger().error("Circular Dependency found: %s depends on %s", id.c_str(), dependency.c_str());
                plugin->setState(PluginState::initializationFailed);
                return nullptr;
            }
            if (!doResolvePlugin_(dependency, inProgress)) {
                plugin->setState(PluginState::initializationFailed);
                return nullptr;
            }
        }
        // Removed once its dependencies are up, so that a plug-in needed by two others is not
        // mistaken for a circle. The early returns above skip this, which does no harm because the
        // whole request then fails.
        inProgress.erase(id);
    }
    bool initialized = false;
    try {
        // An exception from the plug-in counts the same as a false return.
        initialized = plugin->initialize(shared_from_this());
    } catch (...) {
        initialized = false;
    }
    if (!initialized) {
        logger().error("failed to initialize plugin %s", id.c_str());
        plugin->setState(PluginState::initializationFailed);
        return nullptr;
    }
    // Recorded only after success, keyed by the dependency: if A needs B, the edge is B to A.
    // doStopPlugin_ follows these edges to find what must stop before B.
    for (const std::string& dependency : dependencies) {
        dependants_.emplace(dependency, id);
    }
    logger().info("plugin %s initialized", id.c_str());
    return plugin;
}

void PluginManagerService::stopPlugin(const std::string& id)
{
    HostLock lock(hostMutex_);
    doStopPlugin_(id);
}

// Stops the running dependants first, then the plug-in, so that none loses a service it still
// uses. If A needs B, stopping B finalises A and then B. The caller holds hostMutex_.
void PluginManagerService::doStopPlugin_(const std::string& id)
{
    const auto found = registry_.find(id);
    if (found == registry_.end() || !found->second->loader) {
        logger().warn("doStopPlugin_(), plugin id %s not found", id.c_str());
        return;
    }
    const auto plugin = found->second->loader->getPlugin();
    // Also ends a second visit, when a dependant was already stopped through another path.
    if (!plugin || plugin->getState() != PluginState::running) {
        return;
    }
    const std::vector<std::string> dependencies = plugin->getDependencies();
    // Copied first, because stopping a dependant erases its edges and would invalidate an iterator
    // into dependants_.
    std::vector<std::string> waiting;
    const auto range = dependants_.equal_range(id);
    for (auto it = range.first; it != range.second; ++it) {
        waiting.push_back(it->second);
    }
    for (const std::string& dependant : waiting) {
        doStopPlugin_(dependant);
    }
    try {
        plugin->finalize();
    } catch (...) {
        // This state bars a restart in doResolvePlugin_ and makes the loader keep the library
        // loaded.
        plugin->setState(PluginState::finalizationFailed);
        return;
    }
    for (const std::string& dependency : dependencies) {
        const auto edges = dependants_.equal_range(dependency);
        const auto edge = std::find_if(edges.first, edges.second, [&](const auto& e) { return e.second == id; });
        // Drops just this plug-in's edge. With B to A and B to C recorded, stopping A leaves B to
        // C, so C is still stopped before B.
        if (edge != edges.second) {
            dependants_.erase(edge);
        }
    }
}

void PluginManagerService::stopAllPlugins()
{
    // Destroyed after the lock is released: the loaders hold references to this
    // service and unload libraries as they go.
    PluginRegistry released;
    HostLock lock(hostMutex_);
    for (const auto& entry : registry_) {
        doStopPlugin_(entry.first);
    }
    // Clears edges left by plug-ins whose finalisation failed, which return before removing their
    // own.
    dependants_.clear();
    // The swap destroys no record while the lock is held, and it leaves the registry empty for a
    // new loadPlugins.
    released.swap(registry_);
}

void PluginManagerService::setProgramFolder(const QString& folder)
{
    HostLock lock(hostMutex_);
    programFolder_ = folder;
}

QString PluginManagerService::getProgramFolder()
{
    HostLock lock(hostMutex_);
    // Falls back to the executable's folder until a folder is set, which needs the application
    // object to exist.
    return programFolder_.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder_;
}

QString PluginManagerService::downloadPackage(const PluginInfo& catalogueRecord)
{
    // The installer lives for this one call and works on this service by reference; hostMutex_ is
    // not taken here.
    return PluginPackageInstaller(*this).download(catalogueRecord);
}

boost::shared_ptr<PluginInfo> PluginManagerService::installPlugin(const boost::shared_ptr<PluginInfo>& catalogueRecord)
{
    return PluginPackageInstaller(*this).install(catalogueRecord);
}

bool PluginManagerService::upgradePlugin(const boost::shared_ptr<PluginInfo>& installedRecord,
                                         const boost::shared_ptr<PluginInfo>& catalogueRecord)
{
    return PluginPackageInstaller(*this).upgrade(installedRecord, catalogueRecord);
}

} // namespace vemo::kairon::pilot_deck
