/*
 * Connects the agent's own signal to its own slot, which has the plug-in drop the editor.
 */
#include "config_tool/plugin/config_tool_plugin_signal_agent.h"

#include "config_tool/plugin/config_tool_plugin.h"

namespace vemo::kairon::pilot_deck {

ConfigToolPluginSignalAgent::ConfigToolPluginSignalAgent(ConfigToolPlugin* plugin, QObject* parent)
    : QObject(parent), plugin_(plugin)
{
    // A direct call would destroy the form while its closeEvent is still on the stack.
    connect(this, &ConfigToolPluginSignalAgent::signalAfterConfigToolFormClose, this,
            &ConfigToolPluginSignalAgent::afterConfigToolFormClose, Qt::QueuedConnection);
}

void ConfigToolPluginSignalAgent::afterConfigToolFormClose()
{
    plugin_->releaseConfigToolForm();
}

} // namespace vemo::kairon::pilot_deck
