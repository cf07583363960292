/*
 * Carries each signal of a connected controller agent to the matching store method of the holder.
 * connectSource links the signals to the handlers, and every link adds the emitting agent as first
 * argument, so one handler serves several controllers. The handlers keep nothing themselves; they
 * drop arguments the holder has no use for and pass on the rest within the emitting call. The only
 * state is the table of connections per source, which connectSource, disconnectSource and the
 * destructor use under connectionsMutex_.
 */
#include "controller/data_model/nrvn_robot_data_signal_agent.h"

#include "controller/data_model/nrvn_robot_client_data_model_holder.h"

namespace vemo::kairon::pilot_deck {

namespace {

using Agent = NrvnRobotDataSignalAgent;
using ControllerAgent = NrvnRobotControllerSignalAgent;

// One direct connection from a controller signal to the handler that takes the same
// arguments after the emitting agent.
template <typename... Args, typename... HandlerArgs>
void link(std::vector<QMetaObject::Connection>& connections, ControllerAgent* source,
          void (ControllerAgent::*signal)(Args...), Agent* agent, void (Agent::*handler)(Agent::Source, HandlerArgs...))
{
    // The lambda captures by value because it outlives this call. Naming agent as the context
    // object lets Qt end the connection when either object is destroyed. A direct connection runs
    // the handler before the emission returns, so reference arguments are still valid, and no
    // event loop is needed in the agent's thread. Args and HandlerArgs are deduced separately, so
    // the two lists may differ as long as each argument converts.
    connections.push_back(QObject::connect(
        source, signal, agent, [agent, source, handler](Args... args) { (agent->*handler)(source, args...); },
        Qt::DirectConnection));
}

} // namespace

// Cuts what is left of every source, including those never passed to disconnectSource. Without it
// the connections would last until QObject's own destructor, which runs after this class's members
// are gone, and a signal in between would call a handler on a partly destroyed agent.
Agent::~NrvnRobotDataSignalAgent()
{
    std::lock_guard<std::mutex> lock(connectionsMutex_);
    for (const auto& [source, connections] : connections_)
        for (const QMetaObject::Connection& connection : connections) QObject::disconnect(connection);
}

void Agent::connectSource(ControllerAgent* source)
{
    std::lock_guard<std::mutex> lock(connectionsMutex_);
    // A null or already connected source is ignored. The test and the filling happen under one
    // lock, so two threads that connect the same source cannot both add links, which would store
    // every value twice.
    if (!source || connections_.count(source)) return;
    // Creating the entry is what marks the source as connected. A new signal needs its link here
    // and a handler; the two disconnecting paths then cover it by themselves.
    std::vector<QMetaObject::Connection>& c = connections_[source];
    link(c, source, &ControllerAgent::signalHealthStatusChanged, this, &Agent::onHealthStatusChanged);
    link(c, source, &ControllerAgent::signalCtrlFlagsChanged, this, &Agent::onCtrlFlagsChanged);
    link(c, source, &ControllerAgent::signalRobotDeviceStatusChanged, this, &Agent::onRobotDeviceStatusChanged);
    link(c, source, &ControllerAgent::signalCurrentActionStatusChanged, this, &Agent::onCurrentActionStatusChanged);
    link(c, source, &ControllerAgent::signalHomeDockDescChanged, this, &Agent::onHomeDockDescChanged);
    link(c, source, &ControllerAgent::signalHomeDocksChanged, this, &Agent::onHomeDocksChanged);
    link(c, source, &ControllerAgent::signalRobotPoseChanged, this, &Agent::onRobotPoseChanged);
    link(c, source, &ControllerAgent::signalMapUpdated, this, &Agent::onMapUpdated);
    link(c, source, &ControllerAgent::signalPOIsUpdate, this, &Agent::onPOIsUpdated);
    link(c, source, &ControllerAgent::signalClearMap, this, &Agent::onClearMap);
    link(c, source, &ControllerAgent::signalVirtualWallChanged, this, &Agent::onVirtualWallChanged);
    link(c, source, &ControllerAgent::signalImpactSensorsInfoChanged, this, &Agent::onImpactSensorsInfoChanged);
    link(c, source, &ControllerAgent::signalImpactSensorsValuesChanged, this, &Agent::onImpactSensorsValuesChanged);
    link(c, source, &ControllerAgent::signalSensorsBriefInfoChanged, this, &Agent::onSensorsBriefInfoChanged);
    link(c, source, &ControllerAgent::signalPathMilestonesChanged, this, &Agent::onPathMilestonesChanged);
    link(c, source, &ControllerAgent::signalPastPathChanged, this, &Agent::onPastPathChanged);
    link(c, source, &ControllerAgent::signalLaserScanChanged, this, &Agent::onLaserScanChanged);
    link(c, source, &ControllerAgent::signalVirtualTrackChanged, this, &Agent::onVirtualTrackChanged);
    link(c, source, &ControllerAgent::signalBaseHealthInfoChanged, this, &Agent::onBaseHealthInfoChanged);
    link(c, source, &ControllerAgent::signalRobotConfigChanged, this, &Agent::onRobotConfigChanged);
}

// The source serves only as a lookup key and is not dereferenced here. An unknown source, or a
// second call for the same one, does nothing.
void Agent::disconnectSource(Source source)
{
    std::lock_guard<std::mutex> lock(connectionsMutex_);
    const auto found = connections_.find(source);
    if (found == connections_.end()) return;
    for (const QMetaObject::Connection& connection : found->second) QObject::disconnect(connection);
    // The entry has to go along with its connections, or a later connectSource would take the
    // source for connected and link nothing.
    connections_.erase(found);
}

// The old bits are dropped: the holder stores the latest state and not the transition. The other
// handlers with an old and a new value do the same.
void Agent::onHealthStatusChanged(Source source, uint32_t, uint32_t newBits)
{
    holder_->storeHealthStatus(source, newBits);
}

void Agent::onCtrlFlagsChanged(Source source, uint32_t, uint32_t newFlags)
{
    holder_->storeCtrlFlags(source, newFlags);
}

// The pointer is handed on unchecked, so storeRobotDeviceStatus receives an empty one if that is
// what was emitted. This holds for every handler here that takes a shared pointer.
void Agent::onRobotDeviceStatusChanged(Source source, const std::shared_ptr<RobotDeviceStatusInfo>& status)
{
    holder_->storeRobotDeviceStatus(source, status);
}

void Agent::onCurrentActionStatusChanged(Source source, const boost::optional<core::ActionStatus>& status)
{
    holder_->storeCurrentActionStatus(source, status);
}

// An unset newDesc is forwarded like any other value, so the holder also learns that the
// description is gone.
void Agent::onHomeDockDescChanged(Source source, const boost::optional<core::HomeDesc>&,
                                  const boost::optional<core::HomeDesc>& newDesc)
{
    holder_->storeHomeDockDesc(source, newDesc);
}

void Agent::onHomeDocksChanged(Source source, const std::vector<core::PoseEntry>&,
                               const std::vector<core::PoseEntry>& newDocks)
{
    holder_->storeHomeDocks(source, newDocks);
}

void Agent::onRobotPoseChanged(Source source, const core::Pose&, const core::Pose& newPose)
{
    holder_->storeRobotPose(source, newPose);
}

// The map is passed by reference through to the holder, which must take what it wants to keep
// before this call returns.
void Agent::onMapUpdated(Source source, features::location_provider::MapType type, MapKind kind,
                         const features::location_provider::Map& map, bool partial)
{
    holder_->storeMapUpdate(source, type, kind, map, partial);
}

void Agent::onClearMap(Source source, MapKind kind)
{
    holder_->storeClearMap(source, kind);
}

void Agent::onVirtualWallChanged(Source source, const std::shared_ptr<std::vector<core::Line>>& walls)
{
    holder_->storeVirtualWalls(source, walls);
}

void Agent::onImpactSensorsInfoChanged(
    Source source, const std::shared_ptr<const std::vector<features::impact_sensor::ImpactSensorInfo>>& info)
{
    holder_->storeImpactSensorsInfo(source, info);
}

void Agent::onImpactSensorsValuesChanged(
    Source source, const std::shared_ptr<std::map<int32_t, features::impact_sensor::ImpactSensorValue>>& values)
{
    holder_->storeImpactSensorValues(source, values);
}

void Agent::onSensorsBriefInfoChanged(Source source,
                                      const std::shared_ptr<const std::vector<core::SensorBriefInfo>>& info)
{
    holder_->storeSensorsBriefInfo(source, info);
}

// Path and milestones go over in one call, so the holder can store the two as a matching pair.
void Agent::onPathMilestonesChanged(Source source, const features::motion_planner::Path& path,
                                    const features::motion_planner::Path& milestones)
{
    holder_->storePathMilestones(source, path, milestones);
}

void Agent::onPastPathChanged(Source source, int index, const features::motion_planner::Path& path)
{
    holder_->storePastPath(source, index, path);
}

// The pose emitted with the scan travels with it, separate from the one onRobotPoseChanged
// delivers.
void Agent::onLaserScanChanged(Source source, const features::system_resource::LaserScan& scan,
                               const core::Pose& pose)
{
    holder_->storeLaserScan(source, scan, pose);
}

void Agent::onVirtualTrackChanged(Source source, const std::shared_ptr<std::vector<core::Line>>& tracks)
{
    holder_->storeVirtualTracks(source, tracks);
}

void Agent::onBaseHealthInfoChanged(Source source,
                                    const std::shared_ptr<const features::system_resource::BaseHealthInfo>& health)
{
    holder_->storeBaseHealthInfo(source, health);
}

void Agent::onRobotConfigChanged(Source source, const Json::Value& config)
{
    holder_->storeRobotConfig(source, config);
}

void Agent::onPOIsUpdated(Source source, const core::PoseEntryMap& pois)
{
    holder_->storePois(source, pois);
}

} // namespace vemo::kairon::pilot_deck
