/*
 * Connects the POI commands, layer, painter, dialogs and robot synchronisation to the host. Host
 * services are looked up at each use and may be absent, so the accessors can return null and their
 * callers check. sync_ and flows_ share selectedPois_ with the plug-in and reach the rest of it
 * through the callbacks of collaboratorCalls. Requests to create or edit a POI leave as signals of
 * signalAgent_. onInitialize pairs its registrations with undo steps, while onFinalize closes the
 * dialog and the manager dock.
 */
#include "poi/plugin/poi_plugin.h"

#include "host_api/commands/i_command_manager.h"
#include "host_api/controller/controller.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/layers/i_layer_manager.h"
#include "poi/commands/create_tag_poi_cmd.h"
#include "poi/commands/poi_commands.h"
#include "poi/commands/poi_manager_cmd.h"
#include "poi/manager/poi_manager_widget.h"
#include "poi/dialog/nrvn_poi_info_dlg.h"
#include "poi/layer/poi_layer.h"
#include "poi/painter/poi_painter.h"
#include "host_api/workspace/i_pilot_deck_main.h"
#include "host_api/workmodes/uncheck_owner_command.h"
#include "poi/records/poi_id.h"
#include "poi/visitor/poi_plugin_visitor_service.h"
#include "host_api/services/i_map_handler.h"
#include "host_api/services/i_robot.h"
#include "system/util/guarded_call.h"
#include "host_api/workspace/i_map_editor_view.h"
#include "host_api/workspace/i_workspace.h"

#include <boost/make_shared.hpp>

#include <QObject>

#include <stdexcept>

namespace vemo::kairon::pilot_deck {

namespace {

// Finding and removing the selection workmode both go by this id, so it must equal the id the
// workmode is added under.
const char* const selectPoiWorkmodeId = "pilotdeck.plugin.poi.workmode_select_poi";

} // namespace

PoiPlugin::PoiPlugin()
    : PluginLifecycle("pilotdeck.plugin.poi", "Kairon POI"),
      signalAgent_(this),
      poiLogger_("vemo.kairon.pilot_deck.PoiPlugin"),
      sync_(collaboratorCalls(), selectedPois_, poiLogger_),
      flows_(collaboratorCalls(), sync_, selectedPois_, poiLogger_)
{
}

// The callbacks capture the bare this. They are made in the constructor, where shared_from_this
// cannot be used yet, and an owning pointer held by the plug-in's own members would keep the
// plug-in alive for good. Each one asks for the current state when called, so a change of robot
// needs no new callbacks.
PoiPluginCalls PoiPlugin::collaboratorCalls()
{
    PoiPluginCalls calls;
    calls.robot = [this] { return currentRobot(); };
    calls.controller = [this] { return currentRobotController(); };
    calls.data = [this] { return currentMutableRobotData(); };
    calls.workspace = [this] { return workspace(); };
    calls.selectWorkmodeActive = [this] { return isSelectPoiWorkmodeActive(); };
    calls.leaveSelectWorkmode = [this] { leaveSelectPoiWorkmode(); };
    calls.idUsed = [this](const std::string& id) { return isPoiIdUsed(id); };
    calls.announce = [this] { emit signalAgent_.sigUpdatePois(); };
    return calls;
}

PoiPlugin::~PoiPlugin() = default;

boost::shared_ptr<IRobot> PoiPlugin::currentRobot() const
{
    const auto manager = findService<IRobotManager>();
    return manager ? manager->getSelectedRobot() : nullptr;
}

std::shared_ptr<robot_platforms::kairon::ctrl::Controller> PoiPlugin::currentRobotController() const
{
    const auto robot = currentRobot();
    return robot ? robot->getController() : nullptr;
}

IRobotData* PoiPlugin::currentRobotData() const
{
    const auto robot = currentRobot();
    return robot ? robot->getRobotData() : nullptr;
}

// Returns a copy, so a caller can go through it while the robot's data changes. None means there
// is no robot data, which is not the same as a robot without POIs.
boost::optional<core::PoseEntryMap> PoiPlugin::currentPoiMap() const
{
    const IRobotData* data = currentRobotData();
    if (!data) {
        return boost::none;
    }
    return data->getPois();
}

boost::shared_ptr<IWorkspace> PoiPlugin::workspace() const
{
    return findService<IWorkspace>();
}

boost::shared_ptr<ICommandManager> PoiPlugin::commandManager() const
{
    return findService<ICommandManager>();
}

boost::shared_ptr<ILayerManager> PoiPlugin::layerManager() const
{
    return findService<ILayerManager>();
}

boost::shared_ptr<IMapEditorView> PoiPlugin::mapEditorView() const
{
    return findService<IMapEditorView>();
}

boost::shared_ptr<IPilotDeckMain> PoiPlugin::pilotDeckMain() const
{
    return findService<IPilotDeckMain>();
}

void PoiPlugin::uncheckCommand(const std::string& commandId) const
{
    if (context()) uncheckOwnerCommand(*context(), commandId);
}

// An empty factory removes the opener, after which the flows open nothing. A factory set before
// onInitialize is kept, since the default is installed only when there is no opener.
void PoiPlugin::setDialogFactory(PoiInfoDialogFactory factory)
{
    if (!factory) {
        flows_.setOpener(nullptr);
        return;
    }
    // The shared pointer is taken at each opening. Captured here, it would make the plug-in own
    // itself through flows_.
    flows_.setOpener([this, factory = std::move(factory)] { return factory(shared_from_this()); });
}

void PoiPlugin::requestCreatePoi(const core::Pose& pose, const core::Metadata& metadata)
{
    emit signalAgent_.sigReqCreateNewPoi(pose, metadata);
}

void PoiPlugin::requestEditPoi(const std::string& id)
{
    emit signalAgent_.sigReqEditPoi(QString::fromStdString(id));
}

void PoiPlugin::refreshManagerList()
{
    // Null before the commands are registered and again after onFinalize; a refresh then does
    // nothing.
    if (managerCommand_) managerCommand_->refreshManagerList();
}

bool PoiPlugin::validatePoiId(std::string* error, const std::string& id)
{
    // The qualified name picks the free function; without it the member would call itself.
    return pilot_deck::validatePoiId(error, id);
}

std::string PoiPlugin::generatePoiId()
{
    return pilot_deck::generatePoiId();
}

bool PoiPlugin::isPoiIdUsed(const std::string& id) const
{
    // The selection counts too, so the id of a new POI is taken while its dialog is still open and
    // the robot does not know it yet.
    if (selectedPois_.count(id) > 0) {
        return true;
    }
    const auto pois = currentPoiMap();
    return pois && pois->count(id) > 0;
}

// Adds the robot's POIs with these ids to the selection; ids the robot does not have are skipped.
// With a selected and ids {a, b}, toggle leaves {b} and without toggle the result is {a, b}.
// Without robot data the selection stays as it is and nothing is announced.
void PoiPlugin::selectPois(const std::set<std::string>& ids, bool toggle)
{
    const auto pois = currentPoiMap();
    if (!pois) {
        return;
    }
    for (const std::string& id : ids) {
        const auto poi = pois->find(id);
        if (poi == pois->end()) {
            continue;
        }
        const auto selected = selectedPois_.find(id);
        if (selected == selectedPois_.end()) {
            // Stores a copy of the entry, so a later change of the robot's POI does not reach the
            // selection by itself.
            selectedPois_.emplace(id, poi->second);
        } else if (toggle) {
            selectedPois_.erase(selected);
        }
    }
    emit signalAgent_.sigUpdatePois();
}

void PoiPlugin::clearSelectedPois()
{
    selectedPois_.clear();
    emit signalAgent_.sigUpdatePois();
}

bool PoiPlugin::isSelectPoiWorkmodeActive() const
{
    const auto space = workspace();
    return space && space->findWorkmode(selectPoiWorkmodeId) != nullptr;
}

void PoiPlugin::leaveSelectPoiWorkmode() const
{
    if (const auto space = workspace()) {
        space->removeWorkmode(selectPoiWorkmodeId);
    }
}

void PoiPlugin::onInitialize()
{
    const auto layers = layerManager();
    // The layer manager is the one service that start-up insists on. The check comes first, so a
    // failure leaves nothing registered.
    if (!layers) {
        throw std::runtime_error("no layer manager");
    }
    if (!flows_.hasOpener()) {
        setDialogFactory([](const boost::shared_ptr<PoiPlugin>& plugin) -> std::unique_ptr<IPoiInfoDialog> {
            return std::make_unique<NrvnPoiInfoDlg>(plugin);
        });
    }
    registerCommands();
    layer_ = PoiLayer::create(shared_from_this());
    layers->addLayer(layer_);
    // The layer goes last, after the visitor that reaches it has left the context.
    addUndoStep("remove layer", [this, layers] {
        layers->removeLayer(layer_);
        layer_.reset();
    });
    connectMapHandler();
    subscribeRobotEvents();
    visitor_ = PoiPluginVisitorService::create(shared_from_this());
    addService(visitor_);
    registerPainter();
}

void PoiPlugin::registerCommands()
{
    const auto self = shared_from_this();
    // Kept as a member besides the list below, because the list refresh and the closing of the
    // dock go through it.
    managerCommand_ = boost::make_shared<PoiManagerCmd>(self);
    const std::vector<boost::shared_ptr<ICommand>> commands{
        boost::make_shared<CreatePoiCmd>(self),        boost::make_shared<CreatePoiByCurrentPositionCmd>(self),
        boost::make_shared<SelectPoiCmd>(self),        boost::make_shared<ClearPoiCmd>(self),
        boost::make_shared<MovePoiCmd>(self),          boost::make_shared<ErasePoiCmd>(self),
        boost::make_shared<EditPoiCmd>(self),          boost::make_shared<EditPoiByCurrentPositionCmd>(self),
        boost::make_shared<CreateTagPoiCmd>(self),     boost::make_shared<AdjustPoiCmd>(self),
        boost::make_shared<CreateQueuePoiCmd>(self),   managerCommand_};
    for (const auto& command : commands) {
        addService(boost::dynamic_pointer_cast<context::IService>(command));
        // Undone latest first: off the command manager, then out of the context.
        addUndoStep("command", [this, command] {
            // The manager is looked up when the step runs, as it may be gone by then.
            if (const auto manager = commandManager()) manager->removeCommand(command);
        });
    }
}

void PoiPlugin::registerPainter()
{
    const auto view = mapEditorView();
    // The map editor is optional: without its view the plug-in runs with no painter.
    if (!view) {
        return;
    }
    painter_ = PoiPainter::create(view, shared_from_this());
    view->registerLayerEditor(8, painter_);
    // The editor must not outlive the library that holds its code.
    addUndoStep("unregister painter", [this, view] {
        // The key must be the one used for registering. The step holds view itself, so the view
        // still exists when this runs.
        view->unregisterLayerEditor(8);
        painter_.reset();
    });
}

void PoiPlugin::connectMapHandler()
{
    // The upload-finished signal belongs to the host's map handler service, a QObject.
    auto* handler = dynamic_cast<QObject*>(findService<IMapHandler>().get());
    // Null when the service is absent or is not a QObject; the list then gets no refresh from
    // uploads.
    if (!handler) {
        return;
    }
    // Signal and slot are matched by their text at run time, so a renamed one still compiles. The
    // connection then tests false and no undo step is added.
    const QMetaObject::Connection connection =
        QObject::connect(handler, SIGNAL(updatePois()), &signalAgent_, SLOT(onUpdatePoisList()));
    if (connection) {
        addUndoStep("disconnect map handler", [connection] { QObject::disconnect(connection); });
    }
}

void PoiPlugin::subscribeRobotEvents()
{
    const auto manager = findService<IRobotManager>();
    if (!manager) {
        return;
    }
    // The event slots own the plug-in through self, so it cannot be destroyed while subscribed.
    // The undo step below ends that hold.
    const auto self = shared_from_this();
    const auto connected = manager->robotConnectedEvent().connect(
        [self](const boost::shared_ptr<IRobot>& robot) {
            system::util::guardedCall(self->poiLogger_, "robot connected", [&] { self->onRobotConnected(robot); });
        });
    const auto disconnected = manager->robotDisconnectedEvent().connect(
        [self](const boost::shared_ptr<IRobot>& robot) {
            system::util::guardedCall(self->poiLogger_, "robot disconnected",
                                      [&] { self->onRobotDisconnected(robot); });
        });
    // Holds the manager so that its events still exist at the time of disconnecting; the ids pick
    // out these two slots.
    addUndoStep("unsubscribe robot events", [manager, connected, disconnected] {
        manager->robotConnectedEvent().disconnect(connected.id);
        manager->robotDisconnectedEvent().disconnect(disconnected.id);
    });
}

void PoiPlugin::onFinalize()
{
    flows_.closeDialog();
    if (managerCommand_) {
        // The dock is reached through the command, so it has to be closed before the pointer is
        // dropped.
        managerCommand_->closeManagerDock();
    }
    managerCommand_.reset();
    visitor_.reset();
}

// Looks at the selected robot, not at the one the event names.
void PoiPlugin::onRobotConnected(const boost::shared_ptr<IRobot>&)
{
    const auto robot = currentRobot();
    if (!robot) {
        return;
    }
    const std::string id = robot->getId();
    // Clears the POIs only when a different robot follows. Connecting A, A, B clears nothing for
    // either A and clears at B; the first robot never triggers it, since no id is remembered yet.
    if (!lastRobotId_.empty() && lastRobotId_ != id) {
        if (IRobotData* data = currentMutableRobotData()) {
            data->clearPois();
        }
    }
    lastRobotId_ = id;
}

// lastRobotId_ is left alone, so the same robot coming back is recognised and its POIs are not
// cleared.
void PoiPlugin::onRobotDisconnected(const boost::shared_ptr<IRobot>&)
{
    sync_.robotDisconnected();
    if (managerCommand_) {
        managerCommand_->closeManagerDock();
    }
}

} // namespace vemo::kairon::pilot_deck
