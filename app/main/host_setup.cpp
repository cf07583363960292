/*
 * Builds the running host from the composition tables and takes it apart again. composeHost
 * registers everything first, starts the services in one go and only then reloads the commands.
 * tearDownHost goes the other way: follows end, services stop and leave the context, and the
 * plug-in hosts come last. Both work on the one application context, where they find what earlier
 * steps registered.
 */
#include "main/host_setup.h"

#include "commands/command_manager_service.h"
#include "commands/panel_commands.h"
#include "context/application_context.h"
#include "host_api/commands/request_follower.h"
#include "host_api/plugin_host/i_plugin_host.h"
#include "host_api/services/i_config_manager.h"
#include "layers/layer_manager_service.h"
#include "main/host_composition.h"
#include "main/nrvn_pilot_deck_main_window.h"
#include "plugin_host/plugin_manager_service.h"
#include "robots/robot_manager.h"
#include "services/grey_magic_service.h"
#include "workspace/pilot_deck_main_service.h"

#include <boost/make_shared.hpp>

#include <map>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

// Reads the visibility of all layers with one query. A layer with the id "x" uses the key
// "layers.x.visible".
void applyStoredVisibility(ILayerManager& layers, IConfigManager* config)
{
    std::vector<QString> keys;
    for (const auto& layer : layers.layers())
        keys.push_back("layers." + QString::fromStdString(layer->id()) + ".visible");
    const auto values = config ? config->getValues(keys) : std::map<QString, boost::optional<QString>>{};
    // keys and the layer list are matched by index, so no layer may be added, removed or moved
    // between the two loops.
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto found = values.find(keys[i]);
        // A layer without a stored value is visible, as is every layer when there is no
        // configuration service. Only the exact text "true" shows a layer; "1" hides it.
        const QString value = found != values.end() && found->second ? *found->second : QString("true");
        layers.layers()[i]->setVisible(value == "true");
    }
}

// What the main service puts in the access-point connect command's place.
boost::shared_ptr<context::IService> makeConnectRobotsCommand(IMainWindowShell& shell,
                                                              const boost::shared_ptr<context::IContext>& context)
{
    return boost::make_shared<ConnectRobotsCommand>(&shell, context);
}

} // namespace

void composeHost(NrvnPilotDeckMainWindow& window, boost::weak_ptr<RobotManager>& robotManager)
{
    const auto context = context::getApplicationContext();
    const auto config = boost::dynamic_pointer_cast<IConfigManager>(context->findServiceByType(typeid(IConfigManager)));

    context->addService(GreyMagicService::create());
    context->addService(PilotDeckMainService::create(window, context, makeConnectRobotsCommand));
    const auto layers = LayerManagerService::create();
    context->addService(layers);

    for (const HostLayerRow& row : hostLayers()) {
        if (row.make) layers->addLayer(row.make());
    }
    // Needs the complete layer list, so it follows the loop; it precedes the start of the
    // services.
    applyStoredVisibility(*layers, config.get());

    const auto commands = CommandManagerService::create(window, context);
    context->addService(commands);
    for (const HostServiceRow& row : hostCommands()) {
        if (row.make) context->addService(row.make(window));
    }
    for (const HostServiceRow& row : hostServices()) {
        if (!row.make) continue;
        const auto service = row.make(window);
        context->addService(service);
        if (const auto manager = boost::dynamic_pointer_cast<RobotManager>(service)) {
            manager->setMainWindow(&window);
            // Set at once, not after the loop, so that a throw from a later row leaves the caller
            // with a usable reference. It is weak and does not prolong the manager's life.
            robotManager = manager;
        }
    }

    context->startAllServices();
    // Comes last because the command services must be registered and started by then.
    commands->reloadCommands();
}

void tearDownHost()
{
    const auto context = context::getApplicationContext();
    // These strong references are taken while the context can still find the hosts. They keep the
    // hosts alive past removeAllServices, for the last loop.
    std::vector<boost::shared_ptr<PluginManagerService>> hosts;
    for (const auto& service : context->findServicesOfType(typeid(plugin::IPluginHost))) {
        if (const auto host = boost::dynamic_pointer_cast<PluginManagerService>(service)) hosts.push_back(host);
    }
    // A follow holds its command's callbacks, which live in the plug-ins.
    endRequestFollows();
    context->stopAllServices();
    context->removeAllServices();
    // The loaders and the host hold each other: emptying the registry breaks
    // that loop and unloads the libraries, now that nothing of theirs runs.
    for (const auto& host : hosts) {
        host->stopAllPlugins();
        host->setContext(nullptr);
    }
}

} // namespace vemo::kairon::pilot_deck
