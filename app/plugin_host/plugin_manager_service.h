// The plug-in host of the executable: scans the plug-in folders, gives every
// registered plug-in a loader, creates the plug-in objects, initialises them in
// dependency order with itself as their host and stops them dependants first;
// installs and upgrades packages from the catalogue. Found in the context as
// IPluginHost. Called on the GUI thread; the recursive host lock serialises the
// plug-in work and lets plug-ins call back from inside initialize and finalize.
#pragma once

#include "context/base_service.h"
#include "context/i_context.h"
#include "context/service_dependency.h"
#include "plugin_host/i_cloud_plugin_manager.h"
#include "host_api/plugin_host/i_plugin_api_range.h"
#include "host_api/plugin_host/i_plugin_host.h"
#include "plugin_host/plugin_info.h"
#include "plugin_host/plugin_package_unpacker.h"
#include "host_api/services/i_config_manager.h"

#include <QString>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/recursive_mutex.hpp>

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class PluginManagerService : public context::BaseService<PluginManagerService>,
                             public plugin::IPluginHost,
                             public plugin::IPluginApiRange,
                             public boost::enable_shared_from_this<PluginManagerService> {
public:
    // Made with boost::make_shared: loaders and plug-ins get shared references.
    PluginManagerService(std::string id, std::string name);
    ~PluginManagerService() override;

    std::string getId() override;
    std::string getName() override;
    std::vector<boost::shared_ptr<plugin::IPlugin>> getPlugins() override;
    std::vector<boost::shared_ptr<plugin::IPlugin>> getRunningPlugins() override;
    boost::shared_ptr<plugin::IPlugin> initializePlugin(const std::string& id) override;
    // A finalize that throws is caught: the plug-in is left in finalizationFailed.
    void stopPlugin(const std::string& id) override;
    boost::shared_ptr<context::IContext> getContext() override;

    // The range offered in version negotiation; -1, -1 until set. No lock.
    void setApiVersion(int minimum, int maximum);
    int getApiMinimum() const override;
    int getApiMaximum() const override;
    void setContext(const boost::shared_ptr<context::IContext>& context);

    // False (and a warning) when the folder does not exist; else its canonical
    // path waits for the next loadPlugins.
    bool addPluginDirectory(const QString& path);
    std::vector<QString> getPluginDirectories();
    void removePluginDirectory(const QString& path);
    void clearPluginDirectories();
    // Scans the pending folders, gives each record without a loader one (a
    // record that has one keeps it and its object) and creates the objects.
    // Initialises nothing.
    void loadPlugins();
    PluginRegistry getPluginRecords();
    void addPluginRecord(const boost::shared_ptr<PluginInfo>& record);
    void initializeAllPlugins();
    // Stops every plug-in and empties the registry, which unloads the libraries.
    void stopAllPlugins();

    // The folder holding temp/ and plugins/; the executable's folder by default.
    void setProgramFolder(const QString& folder);
    QString getProgramFolder();
    // Writes the latest revision's package to temp/; empty on failure.
    QString downloadPackage(const PluginInfo& catalogueRecord);
    // Installs the latest revision into plugins/ and registers it with a loader;
    // null on failure, which leaves nothing behind.
    boost::shared_ptr<PluginInfo> installPlugin(const boost::shared_ptr<PluginInfo>& catalogueRecord);
    // Replaces an installed plug-in's files with the catalogue's newer revision.
    // The plug-in and its dependants are stopped first and the record keeps no
    // loader until the next loadPlugins. False when nothing was done or the
    // upgrade failed, in which case the old files are back in place.
    bool upgradePlugin(const boost::shared_ptr<PluginInfo>& installedRecord,
                       const boost::shared_ptr<PluginInfo>& catalogueRecord);

protected:
    // Plug-in work is driven by the operations, not by the service state.
    bool onStart() override;
    bool onStop() override;

private:
    friend class PluginPackageInstaller;

    // Null (and logged) when the library yields no id.
    boost::shared_ptr<plugin::IPluginLoader> createLoader(const PluginInfo& record);
    boost::shared_ptr<plugin::IPlugin> doResolvePlugin_(const std::string& id, std::set<std::string>& inProgress);
    void doStopPlugin_(const std::string& id);

    const std::string id_;
    const std::string name_;
    std::atomic<int> apiMinimum_{-1};
    std::atomic<int> apiMaximum_{-1};
    boost::recursive_mutex hostMutex_;
    boost::shared_ptr<context::IContext> context_;
    std::vector<QString> pendingFolders_;
    PluginRegistry registry_;
    // From a plug-in id to each initialised plug-in that depends on it.
    std::multimap<std::string, std::string> dependants_;
    QString programFolder_;
    PluginPackageUnpacker unpacker_;
    context::ServiceDependency<ICloudPluginManager> cloud_{"Cloud Plugin Manager", false};
    context::ServiceDependency<IConfigManager> config_{"Config Manager", false};
};

} // namespace vemo::kairon::pilot_deck
