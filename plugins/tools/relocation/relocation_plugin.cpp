/*
 * Puts the relocation command into the host and looks up the services that the command and its
 * workmode need. Nothing found is cached: each getter asks the host again, so a newly selected
 * robot is seen at the next call.
 */
#include "tools/relocation/relocation_plugin.h"

#include "host_api/commands/i_command_manager.h"
#include "host_api/controller/controller.h"
#include "host_api/robots/i_robot_manager.h"
#include "tools/relocation/recover_localization_cmd.h"
#include "host_api/workspace/i_workspace.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck {

RelocationPlugin::RelocationPlugin() : PluginLifecycle("pilotdeck.plugin.relocation", "Kairon Relocation") {}

RelocationPlugin::~RelocationPlugin() = default;

boost::shared_ptr<IWorkspace> RelocationPlugin::getWorkspace() const
{
    return findService<IWorkspace>();
}

boost::shared_ptr<ICommandManager> RelocationPlugin::getCommandManager() const
{
    return findService<ICommandManager>();
}

std::shared_ptr<robot_platforms::kairon::ctrl::Controller> RelocationPlugin::getRobotController() const
{
    // Either link of the chain from manager to robot may be missing; both cases end in an empty
    // controller.
    const auto manager = findService<IRobotManager>();
    const auto robot = manager ? manager->getSelectedRobot() : nullptr;
    return robot ? robot->getController() : nullptr;
}

std::string RelocationPlugin::getSelectedRobotId() const
{
    const auto manager = findService<IRobotManager>();
    const auto robot = manager ? manager->getSelectedRobot() : nullptr;
    return robot ? robot->getId() : std::string();
}

void RelocationPlugin::onInitialize()
{
    // shared_from_this needs this plug-in to be owned by a shared pointer already, so this can't
    // move into the constructor.
    const auto command = boost::make_shared<RecoverLocalizationCmd>(shared_from_this());
    addService(command);
    // Undone latest first: off the command manager, then out of the context.
    addUndoStep("command", [this, command] {
        // The manager is looked up when the step runs, since it may be gone by then; the captured
        // command identifies what to remove.
        if (const auto manager = getCommandManager()) manager->removeCommand(command);
    });
}

} // namespace vemo::kairon::pilot_deck
