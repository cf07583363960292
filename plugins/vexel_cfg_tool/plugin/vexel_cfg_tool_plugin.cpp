/*
 * Connects the tool to the host: initialising publishes the command, the command calls openTool,
 * and openTool creates or raises the single run in controller_. The queued destroy signal and
 * finalizing both end a run through releaseController. Plug-in and controller hold each other by
 * shared pointer while a run is open, so that release is also what lets either be destroyed.
 */
#include "vexel_cfg_tool/plugin/vexel_cfg_tool_plugin.h"

#include "host_api/commands/i_command_manager.h"
#include "framework/json_meta_type.h"
#include "host_api/services/i_config_manager.h"
#include "vexel_cfg_tool/helpers/display_text.h"
#include "vexel_cfg_tool/metadata/vexel_cfg_metadata.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_tool_cmd.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_tool_ctrl.h"
#include "vexel_cfg_tool/resources/vexel_cfg_tool_resources.h"
#include "host_api/workspace/i_pilot_deck_main.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck {

VexelCfgToolPlugin::VexelCfgToolPlugin() : PluginLifecycle("pilotdeck.plugin.vexel_cfg_tool", "Quorbel Config Tool")
{
    plugin::registerJsonMetaType();
    initVexelCfgToolResources();
    connect(this, &VexelCfgToolPlugin::signalDestroyVexelCfgToolCtrl, this,
            &VexelCfgToolPlugin::slotDestroyVexelCfgToolCtrl, Qt::QueuedConnection);
}

// A run holds the plug-in, so an open one is gone by now (finalize).
VexelCfgToolPlugin::~VexelCfgToolPlugin() = default;

void VexelCfgToolPlugin::openTool()
{
    // A failed load has shown its own box; the command may be tried again.
    if (!VexelCfgMetadata::instance().load(shared_from_this()))
        return;
    if (controller_) {
        controller_->bringToFront();
        return;
    }
    // controller_ is set before start, so windows built during start can already reach the run
    // through controller().
    controller_ = boost::make_shared<VexelCfgToolCtrl>(shared_from_this());
    controller_->start();
}

boost::shared_ptr<IPilotDeckMain> VexelCfgToolPlugin::getPilotDeckMain() const
{
    return findService<IPilotDeckMain>();
}

boost::shared_ptr<ICommandManager> VexelCfgToolPlugin::getCommandManager() const
{
    return findService<ICommandManager>();
}

boost::shared_ptr<IConfigManager> VexelCfgToolPlugin::getConfigManager() const
{
    return findService<IConfigManager>();
}

void VexelCfgToolPlugin::slotDestroyVexelCfgToolCtrl()
{
    releaseController();
}

void VexelCfgToolPlugin::onInitialize()
{
    initDefaultDisplayText();
    // shared_from_this needs an owning pointer, so the command cannot be made in the constructor.
    const auto command = boost::make_shared<VexelCfgToolCmd>(shared_from_this());
    addService(command);
    // Undone latest first: off the command manager, then out of the context.
    addUndoStep("command", [this, command] {
        if (const auto manager = getCommandManager())
            manager->removeCommand(command);
    });
}

void VexelCfgToolPlugin::onFinalize()
{
    releaseController();
}

void VexelCfgToolPlugin::releaseController()
{
    // A destroy signal may still be queued when finalizing, or an earlier signal, has already
    // ended the run; it then finds nothing to do.
    if (!controller_)
        return;
    controller_->reset();
    controller_.reset();
}

} // namespace vemo::kairon::pilot_deck
