/*
 * Installs one catalogue plug-in in a single blocking call: the interface range of its latest
 * revision is checked first, then the host is looked up, asked to install the entry and its loader
 * made to create the plug-in object. Each refusal ends the call with a null record, so the caller
 * may list a result only when it is set.
 */
#include "main/catalogue_plugin_installer.h"

#include "host_api/widgets/prompt_runner.h"
#include "main/plugin_manager_texts.h"
#include "plugin_host/plugin_manager_service.h"

#include <exception>
#include <utility>

namespace vemo::kairon::pilot_deck {

CataloguePluginInstaller::CataloguePluginInstaller(QWidget& dialog, FindHost findHost, int apiVersion)
    : dialog_(dialog), findHost_(std::move(findHost)), apiVersion_(apiVersion)
{
}

bool CataloguePluginInstaller::accepts(const VersionInfo& revision) const
{
    // A bound of 0 means no limit on that side. With apiVersion_ 5, a range of 3 to 0 is accepted,
    // while 0 to 4 and 6 to 0 are refused.
    return !(revision.minApiVersion != 0 && revision.minApiVersion > apiVersion_) &&
           !(revision.maxApiVersion != 0 && revision.maxApiVersion < apiVersion_);
}

boost::shared_ptr<PluginInfo> CataloguePluginInstaller::install(const boost::shared_ptr<PluginInfo>& entry) const
{
    const QString name = QString::fromStdString(entry->name);
    if (!accepts(*entry->latestRevision)) {
        showCriticalMessage(&dialog_, pluginManagerText("Warning"),
                            pluginManagerText("Plugin download failure: %1. API interface is incompatible.").arg(name));
        return nullptr;
    }
    const auto plugins = findHost_();
    if (!plugins)
        return nullptr;
    boost::shared_ptr<PluginInfo> installed;
    try {
        installed = plugins->installPlugin(entry);
        // The host checked and unpacked the package; loading agrees the interface with the plug-in.
        if (installed && installed->loader)
            installed->loader->getOrCreatePlugin();
    } catch (const std::exception&) {
        // An exception from installing or from loading drops the record, so both end in the box
        // below.
        installed.reset();
    }
    if (!installed)
        showCriticalMessage(&dialog_, pluginManagerText("Warning"),
                            pluginManagerText("Plugin download failure: %1. Please try again.").arg(name));
    return installed;
}

} // namespace vemo::kairon::pilot_deck
