// The robot configuration tool's plug-in object: registers the one command of
// its "File" tab, owns the editor window (at most one) and finds the host
// services the editor needs. The life cycle and the translator are the
// framework's. GUI thread.
#pragma once

#include "config_tool/plugin/config_tool_plugin_signal_agent.h"
#include "framework/plugin_lifecycle.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace vemo::robot_platforms::kairon::ctrl {
class Controller;
}

namespace vemo::kairon::pilot_deck {

class ICommandManager;
class IConfigInternalPluginFacade;
class IPilotDeckMain;
class IRobot;
class NrvnConfigToolForm;

class ConfigToolPlugin : public plugin::PluginLifecycle<ConfigToolPlugin> {
public:
    ConfigToolPlugin();
    ~ConfigToolPlugin() override;

    // Opens the editor, or brings the open one to the front.
    void showConfigToolForm();
    // Deletes the editor window, if there is one.
    void releaseConfigToolForm();
    // Null when no editor is open.
    NrvnConfigToolForm* configToolForm() const { return form_.get(); }
    ConfigToolPluginSignalAgent& signalAgent() { return signalAgent_; }

    // Each empty when the host has no such service (or no robot is selected).
    boost::shared_ptr<IRobot> getCurrentRobot() const;
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> getCurrentRobotController() const;
    boost::shared_ptr<ICommandManager> getCommandManager() const;
    boost::shared_ptr<IPilotDeckMain> getPilotDeckMain() const;
    boost::shared_ptr<IConfigInternalPluginFacade> getConfigInternalFacade() const;

private:
    void onInitialize() override;
    void onFinalize() override;

    ConfigToolPluginSignalAgent signalAgent_;
    std::unique_ptr<NrvnConfigToolForm> form_;
};

} // namespace vemo::kairon::pilot_deck
