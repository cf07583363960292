// The relocation plug-in object: registers the "Recover Localization" command
// and finds the host services its command and workmode use. The life cycle and
// the translator are the framework's. GUI thread.
#pragma once

#include "framework/plugin_lifecycle.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace vemo::robot_platforms::kairon::ctrl {
class Controller;
}

namespace vemo::kairon::pilot_deck {

class ICommandManager;
class IWorkspace;

class RelocationPlugin : public plugin::PluginLifecycle<RelocationPlugin> {
public:
    RelocationPlugin();
    ~RelocationPlugin() override;

    // Empty while no robot is connected.
    boost::shared_ptr<IWorkspace> getWorkspace() const;
    boost::shared_ptr<ICommandManager> getCommandManager() const;
    // The selected robot's controller, or empty.
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> getRobotController() const;
    // The selected robot's id, or empty.
    std::string getSelectedRobotId() const;
    // Empty outside initialize .. finalize.
    boost::shared_ptr<context::IContext> getHostContext() const { return context(); }

private:
    void onInitialize() override;
};

} // namespace vemo::kairon::pilot_deck
