// The composition step of the main window's constructor.
#include "main/host_composition.h"
#include "main/nrvn_pilot_deck_main_window.h"

#include "commands/command_manager_service.h"
#include "context/application_context.h"
#include "layers/layer_manager_service.h"
#include "robots/robot_manager.h"
#include "services/grey_magic_service.h"
#include "host_api/services/i_config_manager.h"
#include "workspace/pilot_deck_main_service.h"

namespace vemo::kairon::pilot_deck {
namespace {

// Shows or hides each layer by its stored setting. A layer with the id "grid" is looked up as
// "layers.grid.visible"; with no stored value it is shown, and any text but "true" hides it.
void applyStoredVisibility(ILayerManager& layers, IConfigManager* config)
{
    // keys[i] belongs to layers()[i], so the layer list must not change between the two loops.
    std::vector<QString> keys;
    for (const auto& layer : layers.layers())
        keys.push_back("layers." + QString::fromStdString(layer->id()) + ".visible");
    const auto values = config ? config->getValues(keys) : std::map<QString, boost::optional<QString>>{};
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto found = values.find(keys[i]);
        const QString value = found != values.end() && found->second ? *found->second : QString("true");
        layers.layers()[i]->setVisible(value == "true");
    }
}

} // namespace

// Fills the application context. The config manager is looked up, not created, so it has to be
// registered before this runs; without it all layers start visible.
void NrvnPilotDeckMainWindow::setupServices()
{
    const auto context = context::getApplicationContext();
    const auto config = boost::dynamic_pointer_cast<IConfigManager>(context->findServiceByType(typeid(IConfigManager)));

    context->addService(GreyMagicService::create());
    context->addService(PilotDeckMainService::create(*this, context));
    const auto layers = LayerManagerService::create();
    context->addService(layers);

    for (const HostLayerRow& row : hostLayers()) {
        // A row without a factory is passed over, here and in the two tables below.
        if (row.make) layers->addLayer(row.make());
    }
    applyStoredVisibility(*layers, config.get());

    const auto commands = CommandManagerService::create(*this, context);
    context->addService(commands);
    for (const HostServiceRow& row : hostCommands()) {
        if (row.make) context->addService(row.make(*this));
    }
    for (const HostServiceRow& row : hostServices()) {
        if (!row.make) continue;
        const auto service = row.make(*this);
        context->addService(service);
        // The window keeps only a weak reference to the robot manager, so the context decides how
        // long it lives. The manager's pointer back to the window is cleared in the destructor.
        if (const auto manager = boost::dynamic_pointer_cast<RobotManager>(service)) {
            manager->setMainWindow(this);
            robotManager_ = manager;
        }
    }

    // Started only when all rows are registered, so a service can find the others whatever their
    // order in the tables. The commands are loaded last, with the services running.
    context->startAllServices();
    commands->reloadCommands();
}

} // namespace vemo::kairon::pilot_deck
