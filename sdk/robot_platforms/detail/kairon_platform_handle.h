// What the TCP and the REST platform handles have in common: the features
// both platforms serve, the operations both forward to them unchanged, and
// the platforms' own manual relocalisation and firmware requests. Each handle
// derives from it with its implementation and adds what only it offers. On an
// empty handle every operation but getSdkVersion throws
// InvalidArgumentsException.
#pragma once

#include "core/robot_platform.h"
#include "robot_platforms/detail/network_options.h"
#include "robot_platforms/detail/objects/update_info.h"
#include "robot_platforms/detail/objects/update_progress.h"
#include "robot_platforms/detail/typed_impl.h"
#include "robot_platforms/facades/artifact_provider.h"
#include "robot_platforms/facades/impact_sensor.h"
#include "robot_platforms/facades/location_provider.h"
#include "robot_platforms/facades/motion_planner.h"
#include "robot_platforms/facades/system_resource.h"
#include "robot_platforms/sdk_exceptions.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::detail {

// PlatformImpl has to supply the five feature getters, disconnect, getClient, and the manual
// relocalisation and firmware methods. Members of a class template are compiled only when used, so
// a missing one shows up at the first call to it, not where the handle is derived. The operations
// are const because they leave the handle itself unchanged; they may well change the robot.
template <typename PlatformImpl>
class KaironPlatformHandle : public core::RobotPlatform {
public:
    using ArtifactUsage = features::artifact_provider::ArtifactUsage;
    using RectangleArea = features::artifact_provider::RectangleArea;
    using Map = features::location_provider::Map;
    using MapType = features::location_provider::MapType;
    using MapKind = features::location_provider::MapKind;
    using MoveAction = actions::MoveAction;
    using NetworkMode = features::system_resource::NetworkMode;
    using ImpactSensorID = features::ImpactSensor::ImpactSensorID;
    using ImpactSensorInfo = features::ImpactSensor::ImpactSensorInfo;
    using ImpactSensorValue = features::ImpactSensor::ImpactSensorValue;

    // Closes the client's connection: later requests fail at once as the client
    // fails them on a closed connection, with ConnectionFailException ("Operation
    // canceled"); the handle stays an object.
    void disconnect() const { impl()->disconnect(); }

    // Returns the feature object by value, for callers that make several calls on one feature. The
    // forwarding methods below fetch it again on each call, since the handle stores no feature of
    // its own.
    features::ArtifactProvider getArtifactProvider() const { return impl()->getArtifactProvider(); }
    features::LocationProvider getLocationProvider() const { return impl()->getLocationProvider(); }
    features::MotionPlanner getMotionPlanner() const { return impl()->getMotionPlanner(); }
    features::SystemResource getSystemResource() const { return impl()->getSystemResource(); }
    features::ImpactSensor getImpactSensor() const { return impl()->getImpactSensor(); }
    // The return type is deduced from PlatformImpl, so each platform can expose its own client
    // type. Deduction needs the body, which is why this has to stay defined in the header.
    auto getClient() const { return impl()->getClient(); }
    // Sends nothing; valid on an empty handle.
    static std::string getSdkVersion() { return "4.3.0_dev"; }

    // Artifacts.
    std::vector<RectangleArea> getRectangleAreas(ArtifactUsage usage) const
    {
        return artifactFeature().getRectangleAreas(usage);
    }
    // The bool is the feature's own answer, passed through unchanged, and exceptions pass through
    // as well; this holds for the other forwarders that return bool directly.
    bool addRectangleArea(ArtifactUsage usage, const RectangleArea& area) const
    {
        return artifactFeature().addRectangleArea(usage, area);
    }
    bool addRectangleAreas(ArtifactUsage usage, const std::vector<RectangleArea>& areas) const
    {
        return artifactFeature().addRectangleAreas(usage, areas);
    }
    // Removal goes by id, whereas the map discrepancy areas below are removed by passing the
    // rectangles themselves. An empty list is forwarded, not treated as a special case.
    bool removeRectangleAreaByIds(ArtifactUsage usage, const std::vector<uint32_t>& ids) const
    {
        return artifactFeature().removeRectangleAreaByIds(usage, ids);
    }
    bool clearRectangleAreas(ArtifactUsage usage) const { return artifactFeature().clearRectangleAreas(usage); }
    std::vector<core::Line> getLines(ArtifactUsage usage) const { return artifactFeature().getLines(usage); }
    bool addLine(ArtifactUsage usage, const core::Line& line) const { return artifactFeature().addLine(usage, line); }
    bool removeLineById(ArtifactUsage usage, uint32_t id) const { return artifactFeature().removeLineById(usage, id); }
    // There is no separate id parameter, so whatever tells the feature which line to move has to
    // be inside `line`.
    bool moveLine(ArtifactUsage usage, const core::Line& line) const { return artifactFeature().moveLine(usage, line); }
    bool moveLines(ArtifactUsage usage, const std::vector<core::Line>& lines) const
    {
        return artifactFeature().moveLines(usage, lines);
    }
    std::vector<core::Line> getWalls() const { return artifactFeature().getWalls(); }
    std::vector<core::RectangleF> getMapDiscrepancyMonitorAreas() const
    {
        return artifactFeature().getMapDiscrepancyMonitorAreas();
    }
    // Takes no ArtifactUsage, unlike addRectangleArea, and a plain core::RectangleF instead of a
    // RectangleArea; the two groups of areas are reached through separate feature calls.
    bool addMapDiscrepancyMonitorArea(const core::RectangleF& area) const
    {
        return artifactFeature().addMapDiscrepancyMonitorArea(area);
    }
    bool addMapDiscrepancyMonitorAreas(const std::vector<core::RectangleF>& areas) const
    {
        return artifactFeature().addMapDiscrepancyMonitorAreas(areas);
    }
    bool removeMapDiscrepancyMonitorAreas(const std::vector<core::RectangleF>& areas) const
    {
        return artifactFeature().removeMapDiscrepancyMonitorAreas(areas);
    }
    bool clearMapDiscrepancyMonitorAreas() const { return artifactFeature().clearMapDiscrepancyMonitorAreas(); }
    core::PoseEntryMap getPois() const { return artifactFeature().getPois(); }
    bool setPois(const core::PoseEntryMap& pois) const { return artifactFeature().setPois(pois); }
    bool addPoi(const core::PoseEntry& poi) const { return artifactFeature().addPoi(poi); }
    // The caller gives only a name and metadata, no pose. The entry that comes back is therefore
    // the place to read the pose that was recorded.
    core::PoseEntry addPoiOnCurrentPose(const std::string& name, const core::Metadata& metadata) const
    {
        return artifactFeature().addPoiOnCurrentPose(name, metadata);
    }
    // Both halves of the pair come from the feature as they are; no check for a missing match is
    // made at this level.
    std::pair<std::string, core::PoseEntry> queryPoi(const std::string& text) const
    {
        return artifactFeature().queryPoi(text);
    }
    std::pair<std::string, core::PoseEntry> queryClosestPoi(const core::Pose& pose) const
    {
        return artifactFeature().queryClosestPoi(pose);
    }
    bool erasePoi(const std::string& text) const { return artifactFeature().erasePoi(text); }
    bool clearPois() const { return artifactFeature().clearPois(); }

    // Location.
    std::vector<MapType> getAvailableMapTypes() const { return locationFeature().getAvailableMapTypes(); }
    std::vector<MapKind> getMapKinds() const { return locationFeature().getMapKinds(); }
    Map getMap(const core::RectangleF& area, MapKind kind) const { return locationFeature().getMap(area, kind); }
    bool setMap(const Map& map, MapType type, MapKind kind, bool partially) const
    {
        return locationFeature().setMap(map, type, kind, partially);
    }
    // Pose and map go to the feature in one call, while setMap followed by setPose makes two,
    // between which the new map is paired with the old pose. Note that the pose comes first in the
    // argument list.
    bool setMapAndPose(const core::Pose& pose, const Map& map, MapType type, MapKind kind, bool partially) const
    {
        return locationFeature().setMapAndPose(pose, map, type, kind, partially);
    }
    core::RectangleF getKnownArea() const { return locationFeature().getKnownArea(); }
    bool clearMap() const { return locationFeature().clearMap(); }
    // Limited to one kind of map; the overload without an argument leaves the scope to the
    // feature.
    bool clearMap(MapKind kind) const { return locationFeature().clearMap(kind); }
    core::Location getLocation() const { return locationFeature().getLocation(); }
    core::Pose getPose() const { return locationFeature().getPose(); }
    bool setPose(const core::Pose& pose) const { return locationFeature().setPose(pose); }
    bool getMapLocalization() const { return locationFeature().getMapLocalization(); }
    bool setMapLocalization(bool enable) const { return locationFeature().setMapLocalization(enable); }
    bool getMapUpdate(MapKind kind) const { return locationFeature().getMapUpdate(kind); }
    // The switch comes first and the kind second, while getMapUpdate takes the kind alone.
    bool setMapUpdate(bool enable, MapKind kind) const { return locationFeature().setMapUpdate(enable, kind); }
    int32_t getLocalizationQuality() const { return locationFeature().getLocalizationQuality(); }
    features::location_provider::PointPDF getAuxLocation() const { return locationFeature().getAuxLocation(); }
    // The result arrives in two parts: the pose through the reference and the bool as the return
    // value. This layer writes nothing to `pose` itself, so the caller should look at the bool
    // before using it.
    bool getHomePose(core::Pose& pose) const { return locationFeature().getHomePose(pose); }
    bool setHomePose(const core::Pose& pose) const { return locationFeature().setHomePose(pose); }
    std::vector<core::PoseEntry> getHomeDocks() const { return locationFeature().getHomeDocks(); }
    bool setHomeDocks(const std::vector<core::PoseEntry>& docks) const { return locationFeature().setHomeDocks(docks); }
    core::PoseEntry registerHomeDock(const core::Metadata& metadata) const
    {
        return locationFeature().registerHomeDock(metadata);
    }
    core::PoseEntry addHomeDock(const core::PoseEntry& dock) const { return locationFeature().addHomeDock(dock); }
    bool editHomeDock(const core::PoseEntry& dock) const { return locationFeature().editHomeDock(dock); }
    bool eraseHomeDock(const std::string& dock) const { return locationFeature().eraseHomeDock(dock); }
    bool clearHomeDocks() const { return locationFeature().clearHomeDocks(); }
    bool getImuInRobotCoordinate(core::Imu& imu) const { return locationFeature().getImuInRobotCoordinate(imu); }
    // The optional may be empty, so test it before reading the pose.
    boost::optional<core::VisualTagPose> getTagPose() const { return locationFeature().getTagPose(); }
    core::Location searchAttainableTarget(const core::Location& start, const core::Location& end,
                                          float distance) const
    {
        return locationFeature().searchAttainableTarget(start, end, distance);
    }

    // Motion.
    MoveAction moveTo(const std::vector<core::Location>& locations, bool appending) const
    {
        // A bare {} as the second argument picks this bool overload with appending false, because
        // {} converts to bool more directly than to a class. Write MoveOptions() to reach the
        // options overload.
        return motionFeature().moveTo(locations, appending);
    }
    MoveAction moveTo(const std::vector<core::Location>& locations,
                      const features::motion_planner::MoveOptions& options) const
    {
        return motionFeature().moveTo(locations, options);
    }
    MoveAction moveTo(const core::Location& location, bool appending) const
    {
        return motionFeature().moveTo(location, appending);
    }
    MoveAction moveTo(const core::Location& location, const features::motion_planner::MoveOptions& options) const
    {
        return motionFeature().moveTo(location, options);
    }
    MoveAction moveBy(const core::Direction& direction) const { return motionFeature().moveBy(direction); }
    MoveAction moveBy(const core::Direction& direction, const features::motion_planner::MoveOptions& options) const
    {
        return motionFeature().moveBy(direction, options);
    }
    // The angle form has no short overload: options must be given, unlike the direction form,
    // which can be called with the direction alone.
    MoveAction moveBy(float theta, const features::motion_planner::MoveOptions& options) const
    {
        return motionFeature().moveBy(theta, options);
    }
    // rotateTo and rotate take the same core::Rotation type, so the compiler cannot catch one
    // being called in place of the other.
    MoveAction rotateTo(const core::Rotation& orientation) const { return motionFeature().rotateTo(orientation); }
    MoveAction rotateTo(const core::Rotation& orientation,
                        const features::motion_planner::RotateActionOptions& options) const
    {
        return motionFeature().rotateTo(orientation, options);
    }
    MoveAction rotate(const core::Rotation& rotation) const { return motionFeature().rotate(rotation); }
    MoveAction rotate(const core::Rotation& rotation,
                      const features::motion_planner::RotateActionOptions& options) const
    {
        return motionFeature().rotate(rotation, options);
    }
    // Returns an action that can be waited on or cancelled, unlike recoverLocalizationByManual
    // below, which returns nothing and is followed through getManualRelocalizationStatus.
    MoveAction recoverLocalization(const core::RectangleF& area,
                                   const features::motion_planner::RecoverLocalizationOptions& options) const
    {
        return motionFeature().recoverLocalization(area, options);
    }
    MoveAction recoverLocalizationByDock() const { return motionFeature().recoverLocalizationByDock(); }
    // Returns the narrower action type instead of MoveAction. KaironMotionPlannerImpl throws
    // OperationFailException rather than hand back a null one.
    actions::VelocityControlMoveAction velocityControl(features::motion_planner::VelocityControlFlag flag) const
    {
        return motionFeature().velocityControl(flag);
    }
    MoveAction getCurrentAction() const { return motionFeature().getCurrentAction(); }
    // `timeout` is passed on to the planner. KaironMotionPlannerImpl also applies its own call
    // timeout, 30000 ms by default, so a larger search time does not lengthen the wait by itself.
    features::motion_planner::Path searchPath(const core::Location& target, int timeout) const
    {
        return motionFeature().searchPath(target, timeout);
    }
    // startPoint and endPoint are non-const references, so a temporary or a literal boost::none
    // does not compile; the caller needs named optionals, which may be empty. passPoints is taken
    // by value and moved on, which spares a second copy when the caller passes a temporary.
    std::vector<core::Location> doTaskDispatch(boost::optional<core::Location>& startPoint,
                                               std::vector<core::Location> passPoints,
                                               boost::optional<core::Location>& endPoint) const
    {
        return motionFeature().doTaskDispatch(startPoint, std::move(passPoints), endPoint);
    }
    // UnauthorizedRequestException "Unauthorized request" when the platform has no motion planner.
    MoveAction goHome(const features::motion_planner::GoHomeOptions& options) const
    {
        // Kept in a local so that the test and the call concern the same planner object. On an
        // empty handle this line already throws InvalidArgumentsException, so the null test below
        // covers only a platform that is present but has no planner.
        const features::MotionPlanner planner = motionFeature();
        if (planner.isNull())
            throw UnauthorizedRequestException("Unauthorized request");
        return planner.goHome(options);
    }

    // System resource.
    int32_t getBatteryPercentage() const { return resourceFeature().getBatteryPercentage(); }
    bool getBatteryIsCharging() const { return resourceFeature().getBatteryIsCharging(); }
    bool getDcIsConnected() const { return resourceFeature().getDcIsConnected(); }
    features::system_resource::PowerStatus getPowerStatus() const { return resourceFeature().getPowerStatus(); }
    // Nothing is returned, so a failure can reach the caller only as an exception.
    void wakeUp() const { resourceFeature().wakeUp(); }
    void hibernate() const { resourceFeature().hibernate(); }
    int32_t getBoardTemperature() const { return resourceFeature().getBoardTemperature(); }
    std::string getKdkVersion() const { return resourceFeature().getKdkVersion(); }
    features::system_resource::LaserScan getLaserScan() const { return resourceFeature().getLaserScan(); }
    bool restartModule(features::system_resource::RestartMode mode) const
    {
        return resourceFeature().restartModule(mode);
    }
    bool setSystemParameter(const std::string& param, const std::string& value) const
    {
        return resourceFeature().setSystemParameter(param, value);
    }
    std::string getSystemParameter(const std::string& param) const
    {
        return resourceFeature().getSystemParameter(param);
    }
    bool updateBinaryConfig(const Json::Value& config) const { return resourceFeature().updateBinaryConfig(config); }
    bool shutdownNavcore(const core::NavcoreShutdownParam& param) const
    {
        return resourceFeature().shutdownNavcore(param);
    }
    features::system_resource::DeviceInfo getDeviceInfo() const { return resourceFeature().getDeviceInfo(); }
    features::system_resource::BaseHealthInfo getRobotHealth() const { return resourceFeature().getRobotHealth(); }
    // Clears one error, chosen by its id; there is no form here that clears several at once.
    void clearRobotHealth(int32_t errorId) const { resourceFeature().clearRobotHealth(errorId); }
    // In the network mode that names a network, false without a request when
    // the options give no "ssid". The options are sent, never logged.
    bool configNetwork(NetworkMode mode, const std::map<std::string, std::string>& options) const
    {
        // Checked before the feature is fetched, so unusable options cost no request. False
        // therefore has two possible sources: this local check, or the feature's own answer below.
        if (!networkOptionsUsable(mode, options))
            return false;
        return resourceFeature().configNetwork(mode, options);
    }
    features::system_resource::NetworkStatus getNetworkStatus() const { return resourceFeature().getNetworkStatus(); }
    // The returned token is what refreshHeartbeat and stopHeartbeat take. The handle does not
    // remember it, so the caller must keep it for as long as the heartbeat runs.
    uint32_t startHeartbeat(int32_t timeout) const { return resourceFeature().startHeartbeat(timeout); }
    void refreshHeartbeat(uint32_t token) const { resourceFeature().refreshHeartbeat(token); }
    void stopHeartbeat(uint32_t token) const { resourceFeature().stopHeartbeat(token); }
    std::vector<features::system_resource::OperationAuditLog> getOperationAuditLogs() const
    {
        return resourceFeature().getOperationAuditLogs();
    }
    // `payload` must point to at least payloadSize readable bytes, since the pair is forwarded
    // without a check. The response goes into responsePayload, and the int32_t is the feature's
    // own result, not a byte count worked out here.
    int32_t sendAndRecvUserDefinedCbusMessage(const uint8_t* payload, std::size_t payloadSize,
                                              std::vector<uint8_t>& responsePayload) const
    {
        return resourceFeature().sendAndRecvUserDefinedCbusMessage(payload, payloadSize, responsePayload);
    }
    float getDynamicObstacleDistance() const { return resourceFeature().getDynamicObstacleDistance(); }

    // Impact sensors.
    bool getSensors(std::vector<ImpactSensorInfo>& sensors) const { return sensorFeature().getSensors(sensors); }
    // The map ties each value to its sensor id. getSensorValuesById takes the ids in one vector
    // and fills another, so matching them up depends on the feature's ordering.
    bool getSensorValues(std::map<ImpactSensorID, ImpactSensorValue>& values) const
    {
        return sensorFeature().getSensorValues(values);
    }
    bool getSensorValuesById(const std::vector<ImpactSensorID>& ids, std::vector<ImpactSensorValue>& values) const
    {
        return sensorFeature().getSensorValuesById(ids, values);
    }
    bool getSensorValue(ImpactSensorID id, ImpactSensorValue& value) const
    {
        return sensorFeature().getSensorValue(id, value);
    }

    // The platform's own robot requests.
    void recoverLocalizationByManual(const core::RectangleF& area,
                                     const features::motion_planner::RecoverLocalizationOptions& options) const
    {
        // Goes straight to the platform, not through the motion planner, and gives no action
        // handle. Follow it with getManualRelocalizationStatus and end it early with
        // abortManualRelocalization; neither takes an id, so they cannot name a particular run.
        impl()->recoverLocalizationByManual(area, options);
    }
    core::ActionStatus getManualRelocalizationStatus() const { return impl()->getManualRelocalizationStatus(); }
    void abortManualRelocalization() const { impl()->abortManualRelocalization(); }
    // The firmware calls also bypass the features. Info, start and progress are separate requests:
    // startFirmwareUpdate returns only a bool, and how far the update has come is read with
    // getFirmwareProgress.
    objects::UpdateInfo getFirmwareInfo() const { return impl()->getFirmwareInfo(); }
    // An operator's action: ask first.
    bool startFirmwareUpdate() const { return impl()->startFirmwareUpdate(); }
    objects::UpdateProgress getFirmwareProgress() const { return impl()->getFirmwareProgress(); }

protected:
    // Protected, like the other constructor, so only a derived platform handle can be created.
    // This one gives the empty handle.
    KaironPlatformHandle() = default;
    // Accepts the general implementation type, so the compiler does not ensure that it is a
    // PlatformImpl. The conversion is made in impl(), on each use.
    explicit KaironPlatformHandle(boost::shared_ptr<core::detail::RobotPlatformImpl> impl)
        : RobotPlatform(std::move(impl))
    {
    }
    // Protected, so a handle cannot be deleted through a pointer to this class. Declaring it also
    // suppresses the implicit move operations, so moving a derived handle copies this base part.
    ~KaironPlatformHandle() override = default;

    // The held platform as the handle's own kind; InvalidArgumentsException when there is none.
    boost::shared_ptr<PlatformImpl> impl() const { return typedImpl<PlatformImpl>(*this); }
    // The shared pointer from impl() keeps the platform alive while the getter runs, and the
    // feature comes back by value. In a chained call such as artifactFeature().getWalls(), that
    // temporary lives until the whole expression ends. An empty handle throws here, before any
    // feature method is entered.
    features::ArtifactProvider artifactFeature() const { return impl()->getArtifactProvider(); }
    features::LocationProvider locationFeature() const { return impl()->getLocationProvider(); }
    features::MotionPlanner motionFeature() const { return impl()->getMotionPlanner(); }
    features::SystemResource resourceFeature() const { return impl()->getSystemResource(); }
    features::ImpactSensor sensorFeature() const { return impl()->getImpactSensor(); }
};

} // namespace vemo::robot_platforms::detail
