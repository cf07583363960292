// The public handle of the REST robot platform: made by create, it reaches the
// robot's features and repeats most of their operations, and carries the
// robot's schedule, the manual relocalisation and firmware requests and the
// composite map in both directions. Every operation runs on the caller's
// thread and blocks until the robot answered or its wait ran out; the features'
// SDK exceptions pass through unchanged. Copies share the platform and may
// cross threads. On an empty handle every operation but getSdkVersion throws
// InvalidArgumentsException.
#pragma once

#include "core/metadata.h"
#include "core/robot_platform.h"
#include "robot_platforms/detail/kairon_agent_platform_impl.h"
#include "robot_platforms/objects/composite_map.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vemo::robot_platforms {

// Calls take one of two routes. The platform's own requests go straight to impl(); the repeated
// feature operations go through the private accessors at the end of the class, which fetch a
// facade from impl() for the one call and then drop it. No facade is kept in the handle, so there
// is nothing to refresh when handles are copied or assigned. A new operation should use the
// accessor of the feature that owns it.
class KaironAgentPlatform : public core::RobotPlatform {
public:
    using ArtifactUsage = features::artifact_provider::ArtifactUsage;
    using RectangleArea = features::artifact_provider::RectangleArea;
    using Map = features::location_provider::Map;
    using MapType = features::location_provider::MapType;
    using MapKind = features::location_provider::MapKind;
    using MoveAction = actions::MoveAction;
    using NetworkMode = features::system_resource::NetworkMode;
    using ScheduledTask = detail::objects::ScheduledTask;
    using ImpactSensorID = features::ImpactSensor::ImpactSensorID;
    using ImpactSensorInfo = features::ImpactSensor::ImpactSensorInfo;
    using ImpactSensorValue = features::ImpactSensor::ImpactSensorValue;

    // An empty handle, useful as a member or variable to be assigned later.
    KaironAgentPlatform() = default;
    // Accepts any platform implementation. Whether it is the REST one is tested when impl() runs,
    // so a wrong kind shows up at the first operation and not here.
    explicit KaironAgentPlatform(boost::shared_ptr<core::detail::RobotPlatformImpl> impl)
        : RobotPlatform(std::move(impl))
    {
    }
    // Does not call disconnect(), so destroying one copy leaves the client running for the others.
    ~KaironAgentPlatform() override = default;

    // Stops the client's worker: later requests fail at once with
    // ConnectionLostException; the handle stays an object.
    void disconnect() const { impl()->disconnect(); }

    features::ArtifactProvider getArtifactProvider() const { return impl()->getArtifactProvider(); }
    features::LocationProvider getLocationProvider() const { return impl()->getLocationProvider(); }
    features::MotionPlanner getMotionPlanner() const { return impl()->getMotionPlanner(); }
    // The facade offers more than this class repeats: getCameraImage(), getRobotTime() or
    // startFwUpgrade(), for example, are reached only through it.
    features::SystemResource getSystemResource() const { return impl()->getSystemResource(); }
    features::ImpactSensor getImpactSensor() const { return impl()->getImpactSensor(); }
    // The composite map transfers run over this same client. A caller's share keeps the client
    // object alive even after the handle is gone.
    boost::shared_ptr<detail::KaironHttpsClient> getClient() const { return impl()->getClient(); }
    // Sends nothing; valid on an empty handle.
    static std::string getSdkVersion() { return "4.3.0_dev"; }

    // Every layer of the robot's map, pulled over the platform's client.
    objects::CompositeMap getCompositeMap() const;
    // The layers that the filter picks (see selectDefaultFloorLayers), then the
    // pose. True when every write went through, the robot took the pose and
    // serves its map again; CompositeMapSetter tells the rest.
    bool setCompositeMap(const objects::CompositeMap& map, const core::Pose& pose,
                         const core::Metadata& filter = {}) const;

    // The robot's schedule and the platform's own requests.
    std::vector<ScheduledTask> getScheduledTasks() const { return impl()->getScheduledTasks(); }
    // Answers with a bool only, so a caller that wants the task as the robot holds it has to read
    // the schedule again.
    bool addScheduledTask(const ScheduledTask& task) const { return impl()->addScheduledTask(task); }
    ScheduledTask getScheduledTask(int32_t id) const { return impl()->getScheduledTask(id); }
    // There is no separate id parameter, so the task itself has to identify the entry to change. A
    // task comes back instead of a bool, so there is no false to test for.
    ScheduledTask editScheduledTask(const ScheduledTask& task) const { return impl()->editScheduledTask(task); }
    bool deleteScheduledTask(int32_t id) const { return impl()->deleteScheduledTask(id); }
    // Unlike recoverLocalization(), this returns no action to wait on. Its state is read with
    // getManualRelocalizationStatus(), and abortManualRelocalization() ends it.
    void recoverLocalizationByManual(const core::RectangleF& area,
                                     const features::motion_planner::RecoverLocalizationOptions& options) const
    {
        impl()->recoverLocalizationByManual(area, options);
    }
    // One status for each call, so a caller that waits for the end has to ask repeatedly.
    core::ActionStatus getManualRelocalizationStatus() const { return impl()->getManualRelocalizationStatus(); }
    void abortManualRelocalization() const { impl()->abortManualRelocalization(); }
    detail::objects::UpdateInfo getFirmwareInfo() const { return impl()->getFirmwareInfo(); }
    // An operator's action: ask first.
    bool startFirmwareUpdate() const { return impl()->startFirmwareUpdate(); }
    // Polled separately, because startFirmwareUpdate() gives back a bool and no object to follow
    // the update with.
    detail::objects::UpdateProgress getFirmwareProgress() const { return impl()->getFirmwareProgress(); }

    // Artifacts. The wall operations act on the virtual walls, the track ones
    // on the virtual tracks.
    std::vector<RectangleArea> getRectangleAreas(ArtifactUsage usage) const
    {
        return artifacts().getRectangleAreas(usage);
    }
    bool addRectangleArea(ArtifactUsage usage, const RectangleArea& area) const
    {
        return artifacts().addRectangleArea(usage, area);
    }
    // The batch goes to the provider as a whole, not as a loop over addRectangleArea(). The single
    // bool covers all the areas and does not tell which of them failed.
    bool addRectangleAreas(ArtifactUsage usage, const std::vector<RectangleArea>& areas) const
    {
        return artifacts().addRectangleAreas(usage, areas);
    }
    bool removeRectangleAreaByIds(ArtifactUsage usage, const std::vector<uint32_t>& ids) const
    {
        return artifacts().removeRectangleAreaByIds(usage, ids);
    }
    bool clearRectangleAreas(ArtifactUsage usage) const { return artifacts().clearRectangleAreas(usage); }
    std::vector<core::Line> getLines(ArtifactUsage usage) const { return artifacts().getLines(usage); }
    bool addLine(ArtifactUsage usage, const core::Line& line) const { return artifacts().addLine(usage, line); }
    bool removeLineById(ArtifactUsage usage, uint32_t id) const { return artifacts().removeLineById(usage, id); }
    // The call has no id parameter, so the line passed in has to identify the one to move, unlike
    // removeLineById(), which takes the bare id.
    bool moveLine(ArtifactUsage usage, const core::Line& line) const { return artifacts().moveLine(usage, line); }
    bool moveLines(ArtifactUsage usage, const std::vector<core::Line>& lines) const
    {
        return artifacts().moveLines(usage, lines);
    }
    // Walls have a reader of their own; the tracks have none in this class and are read with
    // getLines(ArtifactUsage::VirtualTrack).
    std::vector<core::Line> getWalls() const { return artifacts().getWalls(); }
    // The wall and track calls fix the usage for the caller: addWall(line) does the same as
    // addLine(ArtifactUsage::VirtualWall, line).
    bool addWall(const core::Line& line) const { return artifacts().addLine(ArtifactUsage::VirtualWall, line); }
    bool addWalls(const std::vector<core::Line>& lines) const
    {
        return artifacts().addLines(ArtifactUsage::VirtualWall, lines);
    }
    // The usage is fixed to the virtual walls, so a track's id does not belong here; remove a
    // track with removeLineById() and ArtifactUsage::VirtualTrack.
    bool clearWallById(uint32_t id) const { return artifacts().removeLineById(ArtifactUsage::VirtualWall, id); }
    bool clearWalls() const { return artifacts().clearLines(ArtifactUsage::VirtualWall); }
    // There is no call for one track: pass a vector with a single line, or use addLine() with
    // ArtifactUsage::VirtualTrack.
    bool addTracks(const std::vector<core::Line>& lines) const
    {
        return artifacts().addLines(ArtifactUsage::VirtualTrack, lines);
    }
    bool clearTracks() const { return artifacts().clearLines(ArtifactUsage::VirtualTrack); }
    std::vector<core::RectangleF> getMapDiscrepancyMonitorAreas() const
    {
        return artifacts().getMapDiscrepancyMonitorAreas();
    }
    bool addMapDiscrepancyMonitorArea(const core::RectangleF& area) const
    {
        return artifacts().addMapDiscrepancyMonitorArea(area);
    }
    bool addMapDiscrepancyMonitorAreas(const std::vector<core::RectangleF>& areas) const
    {
        return artifacts().addMapDiscrepancyMonitorAreas(areas);
    }
    // These areas are named by their rectangles and not by ids as in removeRectangleAreaByIds().
    // The rectangles that getMapDiscrepancyMonitorAreas() returns have the type expected here.
    bool removeMapDiscrepancyMonitorAreas(const std::vector<core::RectangleF>& areas) const
    {
        return artifacts().removeMapDiscrepancyMonitorAreas(areas);
    }
    bool clearMapDiscrepancyMonitorAreas() const { return artifacts().clearMapDiscrepancyMonitorAreas(); }
    core::PoseEntryMap getPois() const { return artifacts().getPois(); }
    bool setPois(const core::PoseEntryMap& pois) const { return artifacts().setPois(pois); }
    bool addPoi(const core::PoseEntry& poi) const { return artifacts().addPoi(poi); }
    // Takes no pose from the caller; the returned entry is the way to learn what was recorded.
    core::PoseEntry addPoiOnCurrentPose(const std::string& name, const core::Metadata& metadata) const
    {
        return artifacts().addPoiOnCurrentPose(name, metadata);
    }
    // The text goes on unchanged, so the provider decides what it matches. The result pairs a
    // string with the entry, as queryClosestPoi() does for a pose.
    std::pair<std::string, core::PoseEntry> queryPoi(const std::string& text) const
    {
        return artifacts().queryPoi(text);
    }
    std::pair<std::string, core::PoseEntry> queryClosestPoi(const core::Pose& pose) const
    {
        return artifacts().queryClosestPoi(pose);
    }
    bool erasePoi(const std::string& text) const { return artifacts().erasePoi(text); }
    bool clearPois() const { return artifacts().clearPois(); }

    // Location.
    std::vector<MapType> getAvailableMapTypes() const { return location().getAvailableMapTypes(); }
    std::vector<MapKind> getMapKinds() const { return location().getMapKinds(); }
    Map getMap(const core::RectangleF& area, MapKind kind) const { return location().getMap(area, kind); }
    bool setMap(const Map& map, MapType type, MapKind kind, bool partially) const
    {
        return location().setMap(map, type, kind, partially);
    }
    // One provider call, not setMap() followed by setPose(), so this class puts no gap between the
    // map and its pose. Note the order: the pose comes first.
    bool setMapAndPose(const core::Pose& pose, const Map& map, MapType type, MapKind kind, bool partially) const
    {
        return location().setMapAndPose(pose, map, type, kind, partially);
    }
    core::RectangleF getKnownArea() const { return location().getKnownArea(); }
    // Without a kind the provider's own overload without arguments runs; no default kind is filled
    // in here.
    bool clearMap() const { return location().clearMap(); }
    bool clearMap(MapKind kind) const { return location().clearMap(kind); }
    core::Location getLocation() const { return location().getLocation(); }
    core::Pose getPose() const { return location().getPose(); }
    bool setPose(const core::Pose& pose) const { return location().setPose(pose); }
    bool getMapLocalization() const { return location().getMapLocalization(); }
    bool setMapLocalization(bool enable) const { return location().setMapLocalization(enable); }
    bool getMapUpdate(MapKind kind) const { return location().getMapUpdate(kind); }
    // The switch is set for one map kind at a time, while setMapLocalization() takes no kind.
    // Changing several kinds takes one call for each.
    bool setMapUpdate(bool enable, MapKind kind) const { return location().setMapUpdate(enable, kind); }
    int32_t getLocalizationQuality() const { return location().getLocalizationQuality(); }
    features::location_provider::PointPDF getAuxLocation() const { return location().getAuxLocation(); }
    // The success flag and the pose come back separately, so test the bool before reading pose;
    // getPose() has no such flag.
    bool getHomePose(core::Pose& pose) const { return location().getHomePose(pose); }
    bool setHomePose(const core::Pose& pose) const { return location().setHomePose(pose); }
    std::vector<core::PoseEntry> getHomeDocks() const { return location().getHomeDocks(); }
    bool setHomeDocks(const std::vector<core::PoseEntry>& docks) const { return location().setHomeDocks(docks); }
    // Takes metadata only, so the caller cannot choose the dock's pose here. addHomeDock() is the
    // call for a dock whose complete entry is already known.
    core::PoseEntry registerHomeDock(const core::Metadata& metadata) const
    {
        return location().registerHomeDock(metadata);
    }
    core::PoseEntry addHomeDock(const core::PoseEntry& dock) const { return location().addHomeDock(dock); }
    // The entry has to identify the dock by itself, as no separate key is passed; eraseHomeDock()
    // takes just the string.
    bool editHomeDock(const core::PoseEntry& dock) const { return location().editHomeDock(dock); }
    bool eraseHomeDock(const std::string& dock) const { return location().eraseHomeDock(dock); }
    bool clearHomeDocks() const { return location().clearHomeDocks(); }
    bool getImuInRobotCoordinate(core::Imu& imu) const { return location().getImuInRobotCoordinate(imu); }
    // The optional may be empty, so test it before reading the pose.
    boost::optional<core::VisualTagPose> getTagPose() const { return location().getTagPose(); }
    core::Location searchAttainableTarget(const core::Location& start, const core::Location& end,
                                          float distance) const
    {
        return location().searchAttainableTarget(start, end, distance);
    }

    // Motion.
    MoveAction moveTo(const std::vector<core::Location>& locations, bool appending) const
    {
        return motion().moveTo(locations, appending);
    }
    // The four moveTo() overloads combine one location or several with either the plain appending
    // flag or a full set of options. Each goes to the provider overload of the same shape, so a
    // single location is not wrapped in a vector here.
    MoveAction moveTo(const std::vector<core::Location>& locations,
                      const features::motion_planner::MoveOptions& options) const
    {
        return motion().moveTo(locations, options);
    }
    MoveAction moveTo(const core::Location& location, bool appending) const
    {
        return motion().moveTo(location, appending);
    }
    MoveAction moveTo(const core::Location& location, const features::motion_planner::MoveOptions& options) const
    {
        return motion().moveTo(location, options);
    }
    MoveAction moveBy(const core::Direction& direction) const { return motion().moveBy(direction); }
    MoveAction moveBy(const core::Direction& direction, const features::motion_planner::MoveOptions& options) const
    {
        return motion().moveBy(direction, options);
    }
    // An angle always needs options: there is no overload with theta alone, whereas a Direction
    // may be given without them.
    MoveAction moveBy(float theta, const features::motion_planner::MoveOptions& options) const
    {
        return motion().moveBy(theta, options);
    }
    MoveAction rotateTo(const core::Rotation& orientation) const { return motion().rotateTo(orientation); }
    MoveAction rotateTo(const core::Rotation& orientation,
                        const features::motion_planner::RotateActionOptions& options) const
    {
        return motion().rotateTo(orientation, options);
    }
    MoveAction rotate(const core::Rotation& rotation) const { return motion().rotate(rotation); }
    MoveAction rotate(const core::Rotation& rotation, const features::motion_planner::RotateActionOptions& options) const
    {
        return motion().rotate(rotation, options);
    }
    MoveAction recoverLocalization(const core::RectangleF& area,
                                   const features::motion_planner::RecoverLocalizationOptions& options) const
    {
        return motion().recoverLocalization(area, options);
    }
    MoveAction recoverLocalizationByDock() const { return motion().recoverLocalizationByDock(); }
    // The planner facade is a local that ends with this call; the caller keeps only the returned
    // action, whose type is the velocity control one and not the common MoveAction.
    actions::VelocityControlMoveAction velocityControl(features::motion_planner::VelocityControlFlag flag) const
    {
        features::MotionPlanner planner = motion();
        return planner.velocityControl(flag);
    }
    MoveAction getCurrentAction() const { return motion().getCurrentAction(); }
    // Returns a path and no action, and runs on the caller's thread, so the caller has to allow
    // for the wait; timeout is passed on unchanged.
    features::motion_planner::Path searchPath(const core::Location& target, int timeout) const
    {
        return motion().searchPath(target, timeout);
    }
    // passPoints is taken by value and moved on, so a vector that the caller passes as a variable
    // stays intact. The two optionals are non-const references: the caller needs named variables
    // even for empty ones, and has to expect that they may be written to.
    std::vector<core::Location> doTaskDispatch(boost::optional<core::Location>& startPoint,
                                               std::vector<core::Location> passPoints,
                                               boost::optional<core::Location>& endPoint) const
    {
        return motion().doTaskDispatch(startPoint, std::move(passPoints), endPoint);
    }
    // UnauthorizedRequestException "Unauthorized request" without a motion planner.
    MoveAction goHome(const features::motion_planner::GoHomeOptions& options) const;

    // System resource.
    int32_t getBatteryPercentage() const { return resource().getBatteryPercentage(); }
    bool getBatteryIsCharging() const { return resource().getBatteryIsCharging(); }
    bool getDcIsConnected() const { return resource().getDcIsConnected(); }
    // The three reads above are separate calls and may catch the robot at different moments; this
    // one brings its answer back in a single object.
    features::system_resource::PowerStatus getPowerStatus() const { return resource().getPowerStatus(); }
    void wakeUp() const { resource().wakeUp(); }
    void hibernate() const { resource().hibernate(); }
    int32_t getBoardTemperature() const { return resource().getBoardTemperature(); }
    std::string getKdkVersion() const { return resource().getKdkVersion(); }
    features::system_resource::LaserScan getLaserScan() const { return resource().getLaserScan(); }
    bool restartModule(features::system_resource::RestartMode mode) const { return resource().restartModule(mode); }
    // Both arguments are strings, so swapping them still compiles: the parameter's name comes
    // first, then the value.
    bool setSystemParameter(const std::string& param, const std::string& value) const
    {
        return resource().setSystemParameter(param, value);
    }
    std::string getSystemParameter(const std::string& param) const { return resource().getSystemParameter(param); }
    bool updateBinaryConfig(const Json::Value& config) const { return resource().updateBinaryConfig(config); }
    bool shutdownNavcore(const core::NavcoreShutdownParam& param) const { return resource().shutdownNavcore(param); }
    features::system_resource::DeviceInfo getDeviceInfo() const { return resource().getDeviceInfo(); }
    features::system_resource::BaseHealthInfo getRobotHealth() const { return resource().getRobotHealth(); }
    // Takes a single id, so clearing several errors means one call for each.
    void clearRobotHealth(int32_t errorId) const { resource().clearRobotHealth(errorId); }
    // In the network mode that names a network, false without a request when
    // the options give no "ssid". The options are sent, never logged.
    bool configNetwork(NetworkMode mode, const std::map<std::string, std::string>& options) const;
    features::system_resource::NetworkStatus getNetworkStatus() const { return resource().getNetworkStatus(); }
    // Neither this handle nor the facade keeps the token; the caller stores it for
    // refreshHeartbeat() and stopHeartbeat(). Since copies share the platform, the token can be
    // used through another copy as well.
    uint32_t startHeartbeat(int32_t timeout) const { return resource().startHeartbeat(timeout); }
    void refreshHeartbeat(uint32_t token) const { resource().refreshHeartbeat(token); }
    void stopHeartbeat(uint32_t token) const { resource().stopHeartbeat(token); }
    std::vector<features::system_resource::OperationAuditLog> getOperationAuditLogs() const
    {
        return resource().getOperationAuditLogs();
    }
    // The bare pointer passes through this handle and the facade without a copy, so the buffer
    // must hold payloadSize bytes and stay unchanged until the call returns.
    int32_t sendAndRecvUserDefinedCbusMessage(const uint8_t* payload, std::size_t payloadSize,
                                              std::vector<uint8_t>& responsePayload) const
    {
        return resource().sendAndRecvUserDefinedCbusMessage(payload, payloadSize, responsePayload);
    }
    float getDynamicObstacleDistance() const { return resource().getDynamicObstacleDistance(); }

    // Impact sensors.
    bool getSensors(std::vector<ImpactSensorInfo>& sensors) const
    {
        // The parameter is called sensors and would hide an accessor of that name; the trailing
        // underscore keeps the accessor reachable here.
        return sensors_().getSensors(sensors);
    }
    // Fills a map keyed by sensor id, while getSensorValuesById() fills a plain vector for the ids
    // it is given.
    bool getSensorValues(std::map<ImpactSensorID, ImpactSensorValue>& values) const
    {
        return sensors_().getSensorValues(values);
    }
    bool getSensorValuesById(const std::vector<ImpactSensorID>& ids,
                             std::vector<ImpactSensorValue>& values) const
    {
        return sensors_().getSensorValuesById(ids, values);
    }
    bool getSensorValue(ImpactSensorID id, ImpactSensorValue& value) const
    {
        return sensors_().getSensorValue(id, value);
    }

private:
    // The held platform as the REST one; InvalidArgumentsException when there is none.
    boost::shared_ptr<detail::KaironAgentPlatformImpl> impl() const;
    // This accessor and the four below return a facade by value. In a forwarding call it is a
    // temporary that lives until the full expression ends, so the feature call finishes before the
    // facade goes away. impl() runs first, so on an empty handle the exception comes before any
    // feature is touched.
    features::ArtifactProvider artifacts() const { return impl()->getArtifactProvider(); }
    features::LocationProvider location() const { return impl()->getLocationProvider(); }
    // The planner may be empty. goHome() tests for that itself to choose its exception; the other
    // motion calls use the planner directly and leave that case to the facade.
    features::MotionPlanner motion() const { return impl()->getMotionPlanner(); }
    features::SystemResource resource() const { return impl()->getSystemResource(); }
    features::ImpactSensor sensors_() const { return impl()->getImpactSensor(); }
};

} // namespace vemo::robot_platforms
