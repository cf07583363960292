/*
 * Ties the measuring command to the plug-in's life: initializing creates and registers it with an
 * undo step, finalizing drops the plug-in's reference. The getters look up host services on each
 * call and cache nothing, so callers test the result each time.
 */
#include "tools/measure/measure_plugin.h"

#include "host_api/commands/i_command_manager.h"
#include "tools/measure/measure_resources.h"
#include "tools/measure/measure_tool_cmd.h"
#include "host_api/workspace/i_pilot_deck_main.h"
#include "host_api/workspace/i_workspace.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck {

MeasurePlugin::MeasurePlugin()
    : PluginLifecycle("pilotdeck.plugin.measure", "Kairon Measure"),
      signalAgent_(this)
{
    initMeasureResources();
}

MeasurePlugin::~MeasurePlugin() = default;

boost::shared_ptr<IWorkspace> MeasurePlugin::getWorkspace() const
{
    return findService<IWorkspace>();
}

boost::shared_ptr<ICommandManager> MeasurePlugin::getCommandManager() const
{
    return findService<ICommandManager>();
}

boost::shared_ptr<IPilotDeckMain> MeasurePlugin::getPilotDeckMain() const
{
    return findService<IPilotDeckMain>();
}

void MeasurePlugin::onInitialize()
{
    // shared_from_this needs a shared pointer that already owns the plug-in, so the command cannot
    // be created in the constructor.
    command_ = boost::make_shared<MeasureToolCmd>(shared_from_this());
    addService(command_);
    // Undone latest first: off the command manager, then out of the context
    // (whose stop closes the form's dock).
    addUndoStep("command", [this, command = command_] {
        // The step holds its own reference to the command, so it does not depend on command_ still
        // being set.
        if (const auto manager = getCommandManager()) manager->removeCommand(command);
    });
}

void MeasurePlugin::onFinalize()
{
    command_.reset();
}

} // namespace vemo::kairon::pilot_deck
