// The patrol plug-in object: needs the POI plug-in's visitor, then registers
// the four patrol commands, the patrol layer and the patrol controller, feeds
// the controller a snapshot of the robot's data every frame, has the tabs
// rebuilt when its own tab's rule changes its answer, says a patrol that
// ended on its own at the next frame, and stops the patrol when a robot
// disconnects (which it says too) and on unload. Its accessors are the other
// patrol parts' route to the host. GUI thread; the controller's threads call
// only getPluginDirectory and getRobotController, whose links initialize sets
// before the controller exists and finalize clears after its threads ended.
#pragma once

#include "framework/plugin_lifecycle.h"
#include "tools/patrol/patrol_clock.h"

#include "host_api/commands/unfinished_actions.h"

#include "core/pose_entry.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
class Controller;
}

namespace vemo::kairon::pilot_deck {

class ILayerManager;
class ICommand;
class IPoiPluginVisitor;
class IRobot;
class IRobotData;
class IWorkspace;
class PatrolController;
class PatrolLayer;

class RobotPatrolPlugin : public plugin::PluginLifecycle<RobotPatrolPlugin> {
public:
    static constexpr const char* pluginId = "pilotdeck.plugin.patrol";

    RobotPatrolPlugin();
    ~RobotPatrolPlugin() override;

    std::vector<std::string> getDependencies() override { return {"pilotdeck.plugin.poi"}; }

    // Empty when any link is missing.
    boost::shared_ptr<IRobot> getSelectedRobot() const;
    // Any thread.
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> getRobotController() const;
    IRobotData* getRobotData() const;
    boost::optional<core::PoseEntryMap> getPoiMap() const;
    boost::shared_ptr<IPoiPluginVisitor> getPoiVisitor() const;
    boost::shared_ptr<IWorkspace> getWorkspace() const;
    boost::shared_ptr<ILayerManager> getLayerManager() const;
    // Null outside initialize .. finalize.
    const boost::shared_ptr<PatrolController>& getPatrolController() const { return controller_; }
    const boost::shared_ptr<PatrolLayer>& getLayer() const { return layer_; }
    boost::shared_ptr<context::IContext> getHostContext() const { return context(); }
    // The operator's start: the patrol is among the robot's unfinished actions
    // until it ends.
    bool startPatrol();
    // The operator's Stop: nothing of it is said.
    bool stopPatrol();
    // Before initialize; tests step the patrol with a clock of their own.
    void setClock(boost::shared_ptr<IPatrolClock> clock) { clock_ = std::move(clock); }

private:
    bool canInitialize() override;
    void onInitialize() override;
    void onFinalize() override;
    void subscribeRobotEvents();
    void subscribeFrames();
    void addCommands();
    void followTabRule();
    void sayEndingSoon();

    boost::shared_ptr<IPatrolClock> clock_ = createPatrolClock();
    boost::shared_ptr<PatrolController> controller_;
    boost::shared_ptr<PatrolLayer> layer_;
    std::vector<boost::shared_ptr<ICommand>> commands_;
    // Whether the tab's rule held at the last frame; false again at every connection.
    bool tabRuleHeld_ = false;
    // The last patrol started, among the unfinished actions until it ends.
    UnfinishedActions::Id patrolAction_ = 0;
};

} // namespace vemo::kairon::pilot_deck
