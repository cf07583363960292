// Closing the main window: settings saved, then the system torn down in a fixed order.
#include "main/find_service.h"
#include "main/nrvn_pilot_deck_main_window.h"

#include "host_api/commands/i_command_manager.h"
#include "context/application_context.h"
#include "host_api/plugin_host/i_plugin.h"
#include "host_api/plugin_host/i_plugin_host.h"
#include "plugin_host/plugin_manager_service.h"
#include "robots/robot_manager.h"
#include "host_api/services/i_config_manager.h"
#include "views/nrvn_main_frm_map_view.h"
#include "widgets/nrvn_workspace_widget.h"
#include "host_api/widgets/prompt_runner.h"

#include "system/util/logger.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QThread>
#include <QVBoxLayout>

#include <vector>

namespace vemo::kairon::pilot_deck {
// The event filter goes first, so the application sends no more events to a window being
// destroyed. After a normal close, shutdown runs here a second time; the services are gone by
// then, so the steps that look one up are skipped.
NrvnPilotDeckMainWindow::~NrvnPilotDeckMainWindow()
{
    if (application_) application_->removeEventFilter(this);
    shutdown();
    // If something else still owns the manager, it must not keep a pointer to the destroyed
    // window.
    if (const auto manager = robotManager_.lock()) manager->setMainWindow(nullptr);
    instance_ = nullptr;
}

// closing_ is set first so that timerEvent ignores ticks during the teardown. The settings are
// saved before shutdown, because shutdown removes the config manager they are written to.
void NrvnPilotDeckMainWindow::closeEvent(QCloseEvent* event)
{
    closing_ = true;
    saveWindowSettings();
    shutdown();
    event->accept();
}

void NrvnPilotDeckMainWindow::saveWindowSettings()
{
    const auto config = findService<IConfigManager>(*context::getApplicationContext());
    if (!config) return;
    // Sizes below the default are raised to it: a window 900 wide and 600 high is stored as 1024 x
    // 768.
    config->setValue("window.height", std::max(height(), 768));
    config->setValue("window.width", std::max(width(), 1024));
    config->setValue("window.full_screen_mode", isFullScreen());
}

// Tears down from the users to the things they use: robot connection, commands, plug-ins, view,
// then the services. The plug-ins are stopped while the services still run, so they can use them
// to the end.
void NrvnPilotDeckMainWindow::shutdown()
{
    const auto context = context::getApplicationContext();
    if (const auto manager = boost::dynamic_pointer_cast<RobotManager>(findService<IRobotManager>(*context))) {
        manager->disconnectCurrentRobot();
        waitForRobotsToLetGo();
    }
    showDisconnectedStatus();
    if (const auto commands = findService<ICommandManager>(*context)) commands->removeAllCommands();
    stopPlugins();
    workspace_->mapView()->shutdown();
    // Collected before the registry is emptied, since the hosts cannot be looked up afterwards.
    // The shared pointers keep them alive until their plug-ins are released below.
    std::vector<boost::shared_ptr<PluginManagerService>> hosts;
    for (const auto& service : context->findServicesOfType(typeid(plugin::IPluginHost))) {
        if (const auto host = boost::dynamic_pointer_cast<PluginManagerService>(service)) hosts.push_back(host);
    }
    context->stopAllServices();
    context->removeAllServices();
    // The loaders and the host hold each other: emptying the registry breaks
    // that loop and unloads the libraries, now that nothing of theirs runs.
    for (const auto& host : hosts) {
        host->stopAllPlugins();
        host->setContext(nullptr);
    }
}

// The disconnect is only queued: the controller's threads must end before the
// services they use are stopped.
void NrvnPilotDeckMainWindow::waitForRobotsToLetGo()
{
    const auto manager = robotManager_.lock();
    if (!manager) return;
    QElapsedTimer waited;
    waited.start();
    // Both conditions count: no robot may be left in the list, and none may be selected.
    while (!manager->getRobots().empty() || manager->getSelectedRobot()) {
        // An upper limit, so a connection that does not end cannot keep the program from closing.
        if (waited.elapsed() >= options_.disconnectWait.count()) {
            log().warn("the robot connection did not end within %lld ms; shutting down anyway",
                               static_cast<long long>(options_.disconnectWait.count()));
            return;
        }
        // Delivers the queued disconnect, which would otherwise wait for this very loop to end.
        // The short sleep after it keeps the loop from using a full processor core.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

// Stops the running plug-ins one by one. One that fails is reported and does not hold up the rest.
void NrvnPilotDeckMainWindow::stopPlugins()
{
    const auto host = findService<plugin::IPluginHost>(*context::getApplicationContext());
    if (!host) return;
    for (const auto& plugin : host->getPlugins()) {
        if (plugin->getState() != plugin::PluginState::running) continue;
        bool stopped = false;
        try {
            host->stopPlugin(plugin->getIdentifier());
            // Success is read from the state afterwards, so a stop that returns quietly without
            // reaching finalized still counts as a failure.
            stopped = plugin->getState() == plugin::PluginState::finalized;
        } catch (const std::exception& error) {
            log().error("plug-in %s threw while stopping: %s", plugin->getIdentifier().c_str(), error.what());
        }
        if (!stopped) {
            showCriticalMessage(this, tr("Warning"),
                                tr("Plugin stopped failure: %1.").arg(QString::fromStdString(plugin->getName())));
        }
    }
}

} // namespace vemo::kairon::pilot_deck
