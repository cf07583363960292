// The main window's finish of the start: the plug-ins and the stored window settings.
#include "main/nrvn_pilot_deck_main_window.h"

#include "host_api/commands/i_command_manager.h"
#include "context/application_context.h"
#include "host_api/plugin_host/i_plugin.h"
#include "plugin_host/plugin_manager_service.h"
#include "host_api/services/i_config_manager.h"
#include "widgets/nrvn_top_menu_widget.h"
#include "host_api/widgets/prompt_runner.h"

#include "system/util/json_text.h"
#include "system/util/logger.h"

#include <json/json.h>

#include <QDir>

namespace vemo::kairon::pilot_deck {
namespace {

// Gives the fallback when there is no config manager or no value under the key. A stored empty
// string counts as a value and is returned as it is.
QString storedText(IConfigManager* config, const char* key, const char* fallback)
{
    const auto value = config ? config->getValue(key) : boost::none;
    return value ? *value : QString(fallback);
}

// The "display_name" of stored user information; empty when it does not parse.
QString displayName(const QString& userInfo)
{
    const std::string text = userInfo.toStdString();
    Json::Value root;
    if (text.empty() || !system::util::parseJsonText(text, root) || !root.isObject()) return {};
    const Json::Value& name = root["display_name"];
    return name.isString() ? QString::fromStdString(name.asString()) : QString();
}

} // namespace

// Fails with noPluginHost only when no plug-in host is registered. A single plug-in that cannot
// start is reported in a message box and the loop moves on, so the result is still 0.
int NrvnPilotDeckMainWindow::startPlugins()
{
    const auto context = context::getApplicationContext();
    const auto host = boost::dynamic_pointer_cast<PluginManagerService>(
        context->findServiceByType(typeid(plugin::IPluginHost)));
    if (!host) return noPluginHost;
    if (pluginsStarted_) return 0;
    // Set before the loading, so a second call returns 0 at once even while the first is still at
    // work.
    pluginsStarted_ = true;

    // The host gets its folder, context, API version and search directories before loadPlugins,
    // which works from them.
    host->setProgramFolder(options_.dataFolder);
    host->setContext(context);
    host->setApiVersion(pluginApiVersion, pluginApiVersion);
    // The user's folder for installed packages; made on the first start, so a
    // healthy start reports no missing folder.
    QDir().mkpath(options_.dataFolder + "/plugins");
    host->addPluginDirectory(options_.dataFolder + "/plugins");
    host->addPluginDirectory(options_.programFolder + "/spec_plugins");
    host->addPluginDirectory(options_.programFolder + "/internal_plugins");
    host->loadPlugins();

    for (const auto& entry : host->getPluginRecords()) {
        const auto loader = entry.second->loader;
        if (!loader) continue;
        // An incompatible plug-in has its own message, so it is skipped here and does not also get
        // the general load failure below.
        if (loader->getStatus() == plugin::PluginState::negotiationFailed) {
            showCriticalMessage(this, tr("Warning"),
                                tr("Plugin version incompatible: %1.").arg(QString::fromStdString(loader->getName())));
            continue;
        }
        const auto plugin = loader->getPlugin();
        if (!plugin) continue;
        boost::shared_ptr<plugin::IPlugin> started;
        // A throw leaves started null, so it ends in the same warning as a null result, and the
        // plug-ins after it still get their turn.
        try {
            started = host->initializePlugin(plugin->getIdentifier());
        } catch (const std::exception& error) {
            log().error("plug-in %s threw while starting: %s", plugin->getIdentifier().c_str(), error.what());
        }
        if (!started) {
            showCriticalMessage(this, tr("Warning"),
                                tr("Plugin loaded failure: %1.").arg(QString::fromStdString(plugin->getName())));
        }
    }

    // The constructor's composition step has already started services and loaded commands once.
    // This second round takes in what the plug-ins registered while they were initialised.
    context->startAllServices();
    if (const auto commands =
            boost::dynamic_pointer_cast<ICommandManager>(context->findServiceByType(typeid(ICommandManager))))
        commands->reloadCommands();
    return 0;
}

// Restores size, full-screen mode and the user's name from the stored settings, with 1024 x 768 as
// the default size.
void NrvnPilotDeckMainWindow::applyWindowSettings()
{
    const auto config = boost::dynamic_pointer_cast<IConfigManager>(
        context::getApplicationContext()->findServiceByType(typeid(IConfigManager)));
    const bool fullScreen = storedText(config.get(), "window.full_screen_mode", "false") == "true";
    const int height = storedText(config.get(), "window.height", "768").toInt();
    const int width = storedText(config.get(), "window.width", "1024").toInt();
    // toInt gives 0 for text that is no number, so a width stored as "abc" leaves the window at
    // its present size.
    if (width > 0 && height > 0) resize(width, height);
    show();
    // Recorded after show and before showFullScreen, so toggleFullScreen has the normal state and
    // geometry to go back to.
    savedState_ = windowState();
    savedGeometry_ = geometry();
    if (fullScreen) showFullScreen();

    const QString name = displayName(storedText(config.get(), "login_userInfo", ""));
    if (storedText(config.get(), "login_status", "false") == "true") {
        topMenu_->setUserName(name);
    } else {
        // Without a login the stored name is still shown with a mark: "Operator" becomes "Operator
        // (Offline Mode)". An empty name stays empty and gets no mark.
        topMenu_->setUserName(name.isEmpty() ? QString() : tr("%1 (Offline Mode)").arg(name));
    }
    updateWorkspaceTabs();
}

} // namespace vemo::kairon::pilot_deck
