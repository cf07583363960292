// The point-of-interest plug-in object: registers its commands, the POI layer,
// the visitor service and the map-editor painter, follows robot connections,
// holds the POI selection, and answers its POI operations through its two
// collaborators: the robot synchronisation (each change is sent to the robot
// and awaited before the local map changes) and the dialog flows (the one POI
// dialog that may be open). Everything runs on the GUI thread; the robot waits
// block it for at most about 9.9 s per command.
#pragma once

#include "framework/plugin_lifecycle.h"
#include "framework/robot_wait_policy.h"
#include "poi/plugin/i_poi_info_dialog.h"
#include "poi/plugin/poi_dialog_flows.h"
#include "poi/plugin/poi_plugin_calls.h"
#include "poi/plugin/poi_plugin_signal_agent.h"
#include "poi/plugin/poi_robot_sync.h"
#include "host_api/robots/i_robot_manager.h"

#include "core/pose_entry.h"
#include "features/motion_planner/move_options.h"
#include "system/util/logger.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <QString>

#include <memory>
#include <set>
#include <string>

class QWidget;

namespace vemo::robot_platforms::kairon::ctrl {
class Controller;
}

namespace vemo::kairon::pilot_deck {

class ICommandManager;
class ILayerManager;
class IMapEditorView;
class IPilotDeckMain;
class PoiManagerCmd;
class PoiPainter;
class IRobot;
class IRobotData;
class IWorkspace;
class PoiLayer;
class PoiPluginVisitorService;

class PoiPlugin : public plugin::PluginLifecycle<PoiPlugin> {
public:
    using SelectedPois = PoiSelection;
    using RequestFuture = PoiRobotSync::RequestFuture;

    PoiPlugin();
    ~PoiPlugin() override;

    // Accessors: looked up again on every call; empty when anything on the way is missing.
    boost::shared_ptr<IRobot> currentRobot() const;
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> currentRobotController() const;
    IRobotData* currentRobotData() const;
    // The same model: the robot's data is writable.
    IRobotData* currentMutableRobotData() const { return currentRobotData(); }
    boost::optional<core::PoseEntryMap> currentPoiMap() const;
    boost::shared_ptr<IWorkspace> workspace() const;
    boost::shared_ptr<ICommandManager> commandManager() const;
    boost::shared_ptr<ILayerManager> layerManager() const;
    boost::shared_ptr<IMapEditorView> mapEditorView() const;
    boost::shared_ptr<IPilotDeckMain> pilotDeckMain() const;
    // Null before initialize and after finalize.
    const boost::shared_ptr<PoiLayer>& getLayer() const { return layer_; }
    const boost::shared_ptr<PoiManagerCmd>& managerCommand() const { return managerCommand_; }
    // Null without a map-editor view.
    const boost::shared_ptr<PoiPainter>& painter() const { return painter_; }
    PoiPluginSignalAgent& signalAgent() { return signalAgent_; }
    // Null before initialize and after finalize.
    boost::shared_ptr<context::IContext> applicationContext() const { return context(); }
    // Unchecks the command and refreshes the buttons; skipped without either.
    void uncheckCommand(const std::string& commandId) const;

    // Records.
    static bool validatePoiId(std::string* error, const std::string& id);
    static std::string generatePoiId();
    // A key of the current robot's POI map or of the selection.
    bool isPoiIdUsed(const std::string& id) const;

    // Requests, answered through the signal agent.
    void requestCreatePoi(const core::Pose& pose, const core::Metadata& metadata);
    void requestEditPoi(const std::string& id);
    void createNewPoi(const core::Pose& pose, const core::Metadata& metadata) { flows_.createNewPoi(pose, metadata); }
    void editPoi(const QString& id) { flows_.editPoi(id); }
    void previewDialogEntry() { flows_.previewDialogEntry(); }
    // Moves dialog 32 pixels beside the map point, towards the view's centre.
    void placeDialogNearPoint(QWidget* dialog, double x, double y) { flows_.placeDialogNearPoint(dialog, x, y); }
    // The factory the create and edit flows open their dialog with; without one they open nothing.
    void setDialogFactory(PoiInfoDialogFactory factory);
    IPoiInfoDialog* currentDialog() const { return flows_.currentDialog(); }

    // Selection.
    void selectPois(const std::set<std::string>& ids, bool toggle);
    void clearSelectedPois();
    const SelectedPois& selectedPois() const { return selectedPois_; }
    // The move workmode changes the poses of the copies before applySelectedPois.
    SelectedPois& selectedPois() { return selectedPois_; }
    bool isSelectPoiWorkmodeActive() const;
    void leaveSelectPoiWorkmode() const;

    // Robot synchronisation.
    // False with the reason logged; true also when the robot refused as
    // unsupported, which makes the POIs local until it disconnects.
    bool waitRobotTask(const std::string& label, int* error, const RequestFuture& future)
    {
        return sync_.waitRobotTask(label, error, future);
    }
    PoiRobotSync::TaskOutcome awaitRobotTask(const std::string& label, int* error, const RequestFuture& future)
    {
        return sync_.awaitRobotTask(label, error, future);
    }
    void sayUnanswered(const std::string& label, const std::vector<core::PoseEntry>& pois) const
    {
        sync_.sayUnanswered(label, pois);
    }
    bool addPoi(QString* error, const core::PoseEntry& entry) { return sync_.addPoi(error, entry); }
    void movePoiToRobotPose(const std::string& id) { sync_.movePoiToRobotPose(id); }
    void applySelectedPois() { sync_.applySelectedPois(); }
    // False when the robot refused, timed out or went away and the local POIs were kept.
    bool clearPois() { return sync_.clearPois(); }
    bool eraseSelectedPois() { return sync_.eraseSelectedPois(); }
    bool adjustPois() { return sync_.adjustPois(); }
    // Changes options' yaw to the POI's.
    void asyncCurrentRobotGoToPoi(const std::string& id, features::motion_planner::MoveOptions& options)
    {
        sync_.asyncCurrentRobotGoToPoi(id, options);
    }
    bool robotKeepsPois() const { return sync_.robotKeepsPois(); }
    void setWaitPolicy(std::shared_ptr<plugin::RobotWaitPolicy> policy) { sync_.setWaitPolicy(std::move(policy)); }
    const std::shared_ptr<plugin::RobotWaitPolicy>& waitPolicy() const { return sync_.waitPolicy(); }
    // The POI manager's list is rebuilt once the manager exists.
    void refreshManagerList();

    // Source "vemo.kairon.pilot_deck.PoiPlugin"; slots and robot events log what they catch here.
    const system::util::Logger& poiLogger() const { return poiLogger_; }

private:
    void onInitialize() override;
    void onFinalize() override;
    void connectMapHandler();
    void subscribeRobotEvents();
    void registerCommands();
    void registerPainter();
    void onRobotConnected(const boost::shared_ptr<IRobot>& robot);
    void onRobotDisconnected(const boost::shared_ptr<IRobot>& robot);
    PoiPluginCalls collaboratorCalls();

    PoiPluginSignalAgent signalAgent_;
    system::util::Logger poiLogger_;
    boost::shared_ptr<PoiLayer> layer_;
    boost::shared_ptr<PoiPluginVisitorService> visitor_;
    boost::shared_ptr<PoiManagerCmd> managerCommand_;
    boost::shared_ptr<PoiPainter> painter_;
    SelectedPois selectedPois_;
    std::string lastRobotId_;
    PoiRobotSync sync_;
    // After sync_, which stores what its dialogs accept.
    PoiDialogFlows flows_;
};

} // namespace vemo::kairon::pilot_deck
