// The measuring tool's plug-in object: registers the "Measure Tool" command
// and finds the host services its command, form and workmode use. It installs
// no translator. GUI thread.
#pragma once

#include "framework/plugin_lifecycle.h"
#include "tools/measure/measure_plugin_signal_agent.h"

#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class ICommandManager;
class IPilotDeckMain;
class IWorkspace;
class MeasureToolCmd;

class MeasurePlugin : public plugin::PluginLifecycle<MeasurePlugin> {
public:
    MeasurePlugin();
    ~MeasurePlugin() override;

    // Empty while no robot is connected.
    boost::shared_ptr<IWorkspace> getWorkspace() const;
    boost::shared_ptr<ICommandManager> getCommandManager() const;
    boost::shared_ptr<IPilotDeckMain> getPilotDeckMain() const;
    // Empty outside initialize .. finalize.
    const boost::shared_ptr<MeasureToolCmd>& command() const { return command_; }

private:
    void onInitialize() override;
    void onFinalize() override;

    MeasurePluginSignalAgent signalAgent_;
    boost::shared_ptr<MeasureToolCmd> command_;
};

} // namespace vemo::kairon::pilot_deck
