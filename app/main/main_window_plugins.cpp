/*
 * Brings the installed plug-ins up behind the main window and shuts them down again. start
 * prepares the host, loads from three folders and initializes the plug-ins one by one; stop walks
 * the running ones. A plug-in that fails gets a box over the parent window, and the loop goes on
 * with the next. The host is looked up in the application context on each call, so composeHost has
 * to run first.
 */
#include "main/main_window_plugins.h"

#include "context/application_context.h"
#include "host_api/commands/i_command_manager.h"
#include "host_api/plugin_host/i_plugin.h"
#include "host_api/plugin_host/i_plugin_host.h"
#include "host_api/widgets/prompt_runner.h"
#include "main/find_service.h"
#include "main/main_window_context.h"
#include "plugin_host/plugin_manager_service.h"

#include <QDir>

namespace vemo::kairon::pilot_deck {
MainWindowPlugins::MainWindowPlugins(QWidget& parent) : parent_(parent) {}

bool MainWindowPlugins::start(const QString& dataFolder, const QString& programFolder, int apiVersion)
{
    const auto context = context::getApplicationContext();
    const auto host = boost::dynamic_pointer_cast<PluginManagerService>(
        context->findServiceByType(typeid(plugin::IPluginHost)));
    // Tested before started_, so a call made too early returns false and leaves a later call free
    // to do the work.
    if (!host) return false;
    if (started_) return true;
    // Set before the work begins, so a second call returns true without loading anything twice.
    started_ = true;

    // The folder, context, version and directories must all be set before loadPlugins uses the
    // host.
    host->setProgramFolder(dataFolder);
    host->setContext(context);
    host->setApiVersion(apiVersion, apiVersion);
    // The user's folder for installed packages; made on the first start, so a
    // healthy start reports no missing folder.
    QDir().mkpath(dataFolder + "/plugins");
    host->addPluginDirectory(dataFolder + "/plugins");
    host->addPluginDirectory(programFolder + "/spec_plugins");
    host->addPluginDirectory(programFolder + "/internal_plugins");
    host->loadPlugins();

    for (const auto& entry : host->getPluginRecords()) {
        const auto loader = entry.second->loader;
        if (!loader) continue;
        // A version mismatch gets its own message and skips initialization, which would otherwise
        // add a second box for the same plug-in.
        if (loader->getStatus() == plugin::PluginState::negotiationFailed) {
            showCriticalMessage(&parent_, mainWindowText("Warning"),
                                mainWindowText("Plugin version incompatible: %1.")
                                    .arg(QString::fromStdString(loader->getName())));
            continue;
        }
        const auto plugin = loader->getPlugin();
        if (!plugin) continue;
        // Stays null when initialization throws or returns nothing, so both cases reach the one
        // failure box; the exception text goes to the log only.
        boost::shared_ptr<plugin::IPlugin> started;
        try {
            started = host->initializePlugin(plugin->getIdentifier());
        } catch (const std::exception& error) {
            mainWindowLog().error("plug-in %s threw while starting: %s", plugin->getIdentifier().c_str(), error.what());
        }
        if (!started) {
            showCriticalMessage(&parent_, mainWindowText("Warning"),
                                mainWindowText("Plugin loaded failure: %1.")
                                    .arg(QString::fromStdString(plugin->getName())));
        }
    }

    // composeHost already started the services once. This second pass covers services added while
    // the plug-ins were initialized, and the reload after it does the same for commands.
    context->startAllServices();
    if (const auto commands =
            boost::dynamic_pointer_cast<ICommandManager>(context->findServiceByType(typeid(ICommandManager))))
        commands->reloadCommands();
    return true;
}

void MainWindowPlugins::stop()
{
    const auto host = findService<plugin::IPluginHost>(*context::getApplicationContext());
    if (!host) return;
    for (const auto& plugin : host->getPlugins()) {
        if (plugin->getState() != plugin::PluginState::running) continue;
        bool stopped = false;
        try {
            host->stopPlugin(plugin->getIdentifier());
            // Success is read from the state after the call: a stop that returns normally but
            // leaves the plug-in in a state other than finalized still counts as failed.
            stopped = plugin->getState() == plugin::PluginState::finalized;
        } catch (const std::exception& error) {
            mainWindowLog().error("plug-in %s threw while stopping: %s", plugin->getIdentifier().c_str(), error.what());
        }
        if (!stopped) {
            showCriticalMessage(&parent_, mainWindowText("Warning"),
                                mainWindowText("Plugin stopped failure: %1.")
                                    .arg(QString::fromStdString(plugin->getName())));
        }
    }
}

} // namespace vemo::kairon::pilot_deck
