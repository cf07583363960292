/*
 * Initialising registers one command as a host service; that command later calls
 * showConfigToolForm, which builds the editor if none is open and otherwise brings the open one
 * forward. The window goes away through releaseConfigToolForm, reached from the signal agent after
 * a close or from onFinalize. The getters look their service up on each call and keep no copy, so
 * a caller has to test the result each time.
 */
#include "config_tool/plugin/config_tool_plugin.h"

#include "host_api/commands/i_command_manager.h"
#include "config_tool/resources/config_tool_resources.h"
#include "config_tool/plugin/kairon_config_tool_cmd.h"
#include "config_tool/plugin/nrvn_config_tool_form.h"
#include "host_api/robots/i_robot_manager.h"
#include "host_api/services/i_config_internal_plugin_facade.h"
#include "host_api/services/i_robot.h"
#include "host_api/widgets/window_placement.h"
#include "host_api/workspace/i_pilot_deck_main.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck {

ConfigToolPlugin::ConfigToolPlugin()
    : PluginLifecycle("pilotdeck.plugin.config_tool", "Kairon Config Tool"), signalAgent_(this, nullptr)
{
    initConfigToolResources();
}

// The editor holds the plug-in, so an open one is gone by now (finalize).
ConfigToolPlugin::~ConfigToolPlugin() = default;

void ConfigToolPlugin::showConfigToolForm()
{
    if (!form_) {
        // The form gets an owning pointer back to the plug-in, so the two hold each other alive
        // until form_ is reset.
        form_ = std::make_unique<NrvnConfigToolForm>(shared_from_this());
        const auto main = getPilotDeckMain();
        placeSecondaryWindow(*form_, main ? main->mainWindow() : nullptr);
        form_->show();
    }
    form_->raise();
    form_->activateWindow();
}

void ConfigToolPlugin::releaseConfigToolForm()
{
    // Breaks the ownership cycle with the form. With no editor open it does nothing, so a close
    // followed by onFinalize is fine.
    form_.reset();
}

boost::shared_ptr<IRobot> ConfigToolPlugin::getCurrentRobot() const
{
    const auto manager = findService<IRobotManager>();
    return manager ? manager->getSelectedRobot() : nullptr;
}

std::shared_ptr<robot_platforms::kairon::ctrl::Controller> ConfigToolPlugin::getCurrentRobotController() const
{
    const auto robot = getCurrentRobot();
    return robot ? robot->getController() : nullptr;
}

boost::shared_ptr<ICommandManager> ConfigToolPlugin::getCommandManager() const
{
    return findService<ICommandManager>();
}

boost::shared_ptr<IPilotDeckMain> ConfigToolPlugin::getPilotDeckMain() const
{
    return findService<IPilotDeckMain>();
}

boost::shared_ptr<IConfigInternalPluginFacade> ConfigToolPlugin::getConfigInternalFacade() const
{
    return findService<IConfigInternalPluginFacade>();
}

void ConfigToolPlugin::onInitialize()
{
    const auto command = boost::make_shared<KaironConfigToolCmd>(shared_from_this());
    addService(command);
    // Undone latest first: off the command manager, then out of the context.
    addUndoStep("command", [this, command] {
        // Looked up when the undo runs, not captured at registration: with no manager left by
        // then, the step does nothing.
        if (const auto manager = getCommandManager())
            manager->removeCommand(command);
    });
}

void ConfigToolPlugin::onFinalize()
{
    releaseConfigToolForm();
}

} // namespace vemo::kairon::pilot_deck
