#include "tools/patrol/robot_patrol_plugin.h"

#include "tools/patrol/patrol_commands.h"
#include "tools/patrol/patrol_controller.h"
#include "tools/patrol/patrol_ending.h"
#include "tools/patrol/patrol_layer.h"

#include "host_api/commands/i_command_manager.h"
#include "host_api/controller/controller.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/layers/i_layer_manager.h"
#include "host_api/robots/i_robot_manager.h"
#include "host_api/services/i_poi_plugin_visitor.h"
#include "system/util/guarded_call.h"
#include "host_api/workspace/i_pilot_deck_main.h"
#include "host_api/workspace/i_workspace.h"
#include "host_api/workspace/main_update_event.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace vemo::kairon::pilot_deck {

RobotPatrolPlugin::RobotPatrolPlugin() : PluginLifecycle(pluginId, "Kairon Patrol") {}

RobotPatrolPlugin::~RobotPatrolPlugin() = default;

boost::shared_ptr<IRobot> RobotPatrolPlugin::getSelectedRobot() const
{
    const auto manager = findService<IRobotManager>();
    return manager ? manager->getSelectedRobot() : nullptr;
}

std::shared_ptr<robot_platforms::kairon::ctrl::Controller> RobotPatrolPlugin::getRobotController() const
{
    const auto robot = getSelectedRobot();
    return robot ? robot->getController() : nullptr;
}

IRobotData* RobotPatrolPlugin::getRobotData() const
{
    const auto robot = getSelectedRobot();
    return robot ? robot->getRobotData() : nullptr;
}

boost::optional<core::PoseEntryMap> RobotPatrolPlugin::getPoiMap() const
{
    const IRobotData* data = getRobotData();
    return data ? boost::make_optional(data->getPois()) : boost::none;
}

boost::shared_ptr<IPoiPluginVisitor> RobotPatrolPlugin::getPoiVisitor() const
{
    return findService<IPoiPluginVisitor>();
}

boost::shared_ptr<IWorkspace> RobotPatrolPlugin::getWorkspace() const
{
    return findService<IWorkspace>();
}

boost::shared_ptr<ILayerManager> RobotPatrolPlugin::getLayerManager() const
{
    return findService<ILayerManager>();
}

// Asked before anything is registered: without the POI plug-in nothing of the patrol is.
bool RobotPatrolPlugin::canInitialize()
{
    if (getPoiVisitor()) return true;
    logger().error("the POI plug-in's visitor service is missing.");
    return false;
}

void RobotPatrolPlugin::onInitialize()
{
    subscribeRobotEvents();
    addCommands();
    controller_ = boost::make_shared<PatrolController>(shared_from_this(), clock_);
    layer_ = boost::make_shared<PatrolLayer>(shared_from_this());
    if (const auto layers = getLayerManager()) {
        layers->addLayer(layer_);
        addUndoStep("remove layer", [layers, layer = layer_] { layers->removeLayer(layer); });
    }
    subscribeFrames();
}

void RobotPatrolPlugin::onFinalize()
{
    commands_.clear();
    if (controller_) {
        controller_->stop();
        controller_->waitWorker();
    }
    controller_.reset();
    // The layer holds this plug-in: the manager lets go of it in the undo steps.
    layer_.reset();
}

void RobotPatrolPlugin::subscribeRobotEvents()
{
    const auto manager = findService<IRobotManager>();
    if (!manager) return;
    const auto self = shared_from_this();
    const auto connected = manager->robotConnectedEvent().connect(
        [self](const boost::shared_ptr<IRobot>&) { self->tabRuleHeld_ = false; });
    const auto disconnected = manager->robotDisconnectedEvent().connect([self](const boost::shared_ptr<IRobot>&) {
        system::util::guardedCall(self->logger(), "robot disconnected", [&] {
            if (self->controller_) self->controller_->stopForLostConnection();
            self->sayEndingSoon();
        });
    });
    addUndoStep("unsubscribe robot events", [manager, connected, disconnected] {
        manager->robotDisconnectedEvent().disconnect(disconnected.id);
        manager->robotConnectedEvent().disconnect(connected.id);
    });
}

// The threads never read the robot's data model; they get this copy.
void RobotPatrolPlugin::subscribeFrames()
{
    const auto main = findService<IPilotDeckMain>();
    if (!main) return;
    const auto self = shared_from_this();
    const EventConnection frame = main->updateEvent().connect([self] {
        system::util::guardedCall(self->logger(), "frame", [&] {
            if (self->controller_) self->controller_->updateRobotSnapshot(self->getRobotData());
            self->followTabRule();
            self->sayEndingSoon();
        });
    });
    addUndoStep("unsubscribe frames", [main, frame] { main->updateEvent().disconnect(frame.id); });
}

// Taken at once, so it is said once; said from the event loop, not inside the
// robot manager's or the frame's call, as the box is modal.
void RobotPatrolPlugin::sayEndingSoon()
{
    const auto ending = controller_ ? controller_->takeEnding() : boost::none;
    if (!ending) return;
    // Not after unload.
    const boost::weak_ptr<PatrolController> patrol = controller_;
    QTimer::singleShot(0, QCoreApplication::instance(), [patrol, ending = *ending, action = patrolAction_] {
        if (patrol.lock()) sayPatrolEnded(ending, action);
    });
}

bool RobotPatrolPlugin::startPatrol()
{
    if (!controller_ || !controller_->start()) return false;
    UnfinishedActions::instance().end(patrolAction_);
    const auto robot = getSelectedRobot();
    patrolAction_ = UnfinishedActions::instance().begin(robot ? robot->getId() : std::string(),
                                                        QCoreApplication::translate("PatrolEnding", "Patrol"));
    return true;
}

bool RobotPatrolPlugin::stopPatrol()
{
    UnfinishedActions::instance().end(patrolAction_);
    return controller_ && controller_->stop();
}

void RobotPatrolPlugin::addCommands()
{
    const auto self = shared_from_this();
    const boost::shared_ptr<ICommand> commands[] = {
        boost::make_shared<AddToListCmd>(self), boost::make_shared<ClearListCmd>(self),
        boost::make_shared<ToggleCmd>(self), boost::make_shared<ViaVtrackCmd>(self)};
    commands_.assign(std::begin(commands), std::end(commands));
    for (const auto& command : commands) {
        addService(boost::dynamic_pointer_cast<context::IService>(command));
        // Undone latest first: off the command manager, then out of the context.
        addUndoStep("command", [this, command] {
            if (const auto manager = findService<ICommandManager>()) manager->removeCommand(command);
        });
    }
}

// The tab is shown while one of its commands is enabled, and they are enabled
// by the robot's POIs, which reach the data model frames after the connection
// rebuilt the tabs: without this the tab would wait for the next rebuild.
void RobotPatrolPlugin::followTabRule()
{
    const bool held =
        std::any_of(commands_.begin(), commands_.end(), [](const auto& command) { return command->isEnabled(); });
    if (held == tabRuleHeld_) return;
    tabRuleHeld_ = held;
    if (const auto manager = findService<ICommandManager>()) manager->rebuildCategoryTabs();
}

} // namespace vemo::kairon::pilot_deck
