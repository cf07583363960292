// The plug-in object of every area kind, run from the kind's row: initialize
// registers the kind's commands, then its robot-event handlers, painter and
// layers in the row's order, each as an undo step of the framework, so a
// failure half-way and finalize both undo exactly what was registered. The
// six plug-in classes are thin subclasses:
//   class CoverageAreaPlugin : public AreaPlugin<CoverageAreaPlugin> { ... };
// GUI thread.
#pragma once

#include "areas/common/area_kind.h"
#include "host_api/commands/i_command_manager.h"
#include "framework/plugin_lifecycle.h"
#include "host_api/layers/i_layer_manager.h"
#include "host_api/robots/i_robot_manager.h"
#include "host_api/services/i_robot.h"
#include "host_api/workspace/i_workspace.h"

#include <boost/bind/bind.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
class Controller;
}

namespace vemo::kairon::pilot_deck {

class IRobotData;

template <class Plugin>
class AreaPlugin : public plugin::PluginLifecycle<Plugin> {
public:
    // Each empty (null) when the host has no such service or no robot is selected.
    boost::shared_ptr<IRobot> getCurrentRobot() const
    {
        const auto manager = this->template findService<IRobotManager>();
        return manager ? manager->getSelectedRobot() : nullptr;
    }
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> getRobotController() const
    {
        const auto robot = getCurrentRobot();
        return robot ? robot->getController() : nullptr;
    }
    IRobotData* getRobotData() const
    {
        const auto robot = getCurrentRobot();
        return robot ? robot->getRobotData() : nullptr;
    }
    // Only while a robot is connected.
    boost::shared_ptr<IWorkspace> getWorkspace() const { return this->template findService<IWorkspace>(); }
    boost::shared_ptr<ICommandManager> getCommandManager() const
    {
        return this->template findService<ICommandManager>();
    }
    boost::shared_ptr<ILayerManager> getLayerManager() const { return this->template findService<ILayerManager>(); }
    boost::shared_ptr<IMapEditorView> getMapEditorView() const
    {
        return this->template findService<IMapEditorView>();
    }

    // What initialize made, in creation order; empty before and after.
    const std::vector<AreaCommand>& commands() const { return commands_; }
    const std::vector<boost::shared_ptr<ILayer>>& layers() const { return layers_; }
    const boost::shared_ptr<IRectangeAreaLayerEditor>& painter() const { return painter_; }

protected:
    explicit AreaPlugin(AreaKind<Plugin> kind)
        : plugin::PluginLifecycle<Plugin>(kind.values.identifier, kind.values.displayName), kind_(std::move(kind))
    {
    }

    // Both rebuild the category tabs, so the kind's tab follows the enabled
    // state its commands take from the connection. The robot is not used.
    virtual void onRobotConnected(const boost::shared_ptr<IRobot>&) { rebuildCategoryTabs(); }
    virtual void onRobotDisconnected(const boost::shared_ptr<IRobot>&) { rebuildCategoryTabs(); }
    void rebuildCategoryTabs() const
    {
        if (const auto manager = getCommandManager())
            manager->rebuildCategoryTabs();
    }
    // The pointers that keep this plug-in alive through its own objects go
    // first. A kind that overrides it calls it last.
    void onFinalize() override
    {
        commands_.clear();
        layers_.clear();
        painter_.reset();
    }

private:
    // The host collects the commands later, but without a command manager
    // they would never show: fail before anything is made.
    bool canInitialize() override { return getCommandManager() != nullptr; }

    void onInitialize() override
    {
        const auto self = this->shared_from_this();
        for (const auto& row : kind_.commands)
            addCommand(row(self));
        for (const AreaLateStep step : kind_.values.lateSteps) {
            switch (step) {
            case AreaLateStep::robotEvents: connectRobotEvents(self); break;
            case AreaLateStep::painter: addPainter(); break;
            case AreaLateStep::layers: addLayers(self); break;
            }
        }
    }

    void addCommand(AreaCommand made)
    {
        commands_.push_back(made);
        this->addService(made.service);
        // Undone latest first: off the command manager, then out of the context.
        this->addUndoStep("remove command " + made.command->getId(), [this, command = made.command] {
            if (const auto manager = getCommandManager())
                manager->removeCommand(command);
        });
    }

    void connectRobotEvents(const boost::shared_ptr<Plugin>& self)
    {
        const auto manager = this->template findService<IRobotManager>();
        if (!kind_.values.followsRobotConnection || !manager)
            return;
        using boost::placeholders::_1;
        connectRobotEvent(manager, manager->robotConnectedEvent(),
                          boost::bind(&AreaPlugin::onRobotConnected, self, _1));
        connectRobotEvent(manager, manager->robotDisconnectedEvent(),
                          boost::bind(&AreaPlugin::onRobotDisconnected, self, _1));
    }

    void connectRobotEvent(const boost::shared_ptr<IRobotManager>& manager, IRobotManager::RobotEvent& event,
                           IRobotManager::RobotEvent::Callback handler)
    {
        const auto handle = event.connect(std::move(handler));
        // The manager is held so that its event outlives the handle.
        this->addUndoStep("disconnect robot event", [manager, handle] { handle.event->disconnect(handle.id); });
    }

    void addPainter()
    {
        const auto view = getMapEditorView();
        if (!kind_.painter || !view)
            return;
        painter_ = kind_.painter(view);
        const int key = static_cast<int>(kind_.values.usage);
        view->registerLayerEditor(key, painter_);
        this->addUndoStep("unregister painter", [view, key] { view->unregisterLayerEditor(key); });
    }

    void addLayers(const boost::shared_ptr<Plugin>& self)
    {
        const auto manager = getLayerManager();
        if (!manager)
            return;
        for (const auto& row : kind_.layers) {
            const auto layer = row(self);
            layers_.push_back(layer);
            manager->addLayer(layer);
            this->addUndoStep("remove layer " + layer->id(), [manager, layer] { manager->removeLayer(layer); });
        }
    }

    const AreaKind<Plugin> kind_;
    std::vector<AreaCommand> commands_;
    std::vector<boost::shared_ptr<ILayer>> layers_;
    boost::shared_ptr<IRectangeAreaLayerEditor> painter_;
};

} // namespace vemo::kairon::pilot_deck
