// The public handle of the TCP robot platform: made by connect, it reaches the
// robot's features and repeats their operations, so a program can ask the
// platform for the robot's pose instead of fetching the location provider
// first. Every operation runs on the caller's thread and blocks until the
// robot answered or its wait ran out; the features' SDK exceptions pass
// through unchanged. Copies share the platform and may cross threads. On an
// empty handle every operation but connect, getSdkVersion and
// createCustomerLogReceiver throws InvalidArgumentsException.
#pragma once

#include "core/robot_platform.h"
#include "robot_platforms/detail/kairon_core_platform_impl.h"
#include "robot_platforms/objects/composite_map.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vemo::robot_platforms {

class KaironCorePlatform : public core::RobotPlatform {
public:
    using ArtifactUsage = features::artifact_provider::ArtifactUsage;
    using RectangleArea = features::artifact_provider::RectangleArea;
    using Map = features::location_provider::Map;
    using MapType = features::location_provider::MapType;
    using MapKind = features::location_provider::MapKind;
    using MoveAction = actions::MoveAction;
    using NetworkMode = features::system_resource::NetworkMode;

    KaironCorePlatform() = default;
    explicit KaironCorePlatform(boost::shared_ptr<core::detail::RobotPlatformImpl> impl)
        : RobotPlatform(std::move(impl))
    {
    }
    ~KaironCorePlatform() override = default;

    // A connected platform, or the connect's SDK exception (ConnectionTimeOutException
    // "connection timeout" once timeoutMs has passed) with everything built released.
    static KaironCorePlatform connect(const std::string& host, int port, int timeoutMs = 30000);
    void disconnect() const;

    features::ArtifactProvider getArtifactProvider() const { return impl()->getArtifactProvider(); }
    features::LocationProvider getLocationProvider() const { return impl()->getLocationProvider(); }
    features::MotionPlanner getMotionPlanner() const { return impl()->getMotionPlanner(); }
    features::SweepMotionPlanner getSweepMotionPlanner() const { return impl()->getSweepMotionPlanner(); }
    features::SystemResource getSystemResource() const { return impl()->getSystemResource(); }
    features::ImpactSensor getImpactSensor() const { return impl()->getImpactSensor(); }
    features::StatisticsProvider getStatisticsProvider() const { return impl()->getStatisticsProvider(); }
    boost::shared_ptr<detail::KaironAsyncClient> getClient() const { return impl()->getClient(); }
    boost::shared_ptr<objects::SystemEventProvider> createSystemEventProvider(int32_t timeoutInSeconds) const
    {
        return impl()->createSystemEventProvider(timeoutInSeconds);
    }
    // A new receiver of the robot log over the platform's client; null on an
    // empty handle (no exception: a program may ask before it connected).
    boost::shared_ptr<CustomerLogReceiver> createCustomerLogReceiver() const;
    // Sends nothing; valid on an empty handle.
    static std::string getSdkVersion() { return "4.3.0_dev"; }

    // Artifacts. The line operations without a usage act on the virtual
    // tracks, the wall operations on the virtual walls.
    std::vector<RectangleArea> getRectangleAreas(ArtifactUsage usage) const
    {
        return artifactFeature().getRectangleAreas(usage);
    }
    bool addRectangleArea(ArtifactUsage usage, const RectangleArea& area) const
    {
        return artifactFeature().addRectangleArea(usage, area);
    }
    bool editRectangleArea(ArtifactUsage usage, const RectangleArea& area) const
    {
        return artifactFeature().editRectangleArea(usage, area);
    }
    bool addRectangleAreas(ArtifactUsage usage, const std::vector<RectangleArea>& areas) const
    {
        return artifactFeature().addRectangleAreas(usage, areas);
    }
    bool removeRectangleAreaByIds(ArtifactUsage usage, const std::vector<uint32_t>& ids) const
    {
        return artifactFeature().removeRectangleAreaByIds(usage, ids);
    }
    bool clearRectangleAreas(ArtifactUsage usage) const { return artifactFeature().clearRectangleAreas(usage); }
    std::vector<core::Line> getLines(ArtifactUsage usage) const { return artifactFeature().getLines(usage); }
    bool addLine(ArtifactUsage usage, const core::Line& line) const { return artifactFeature().addLine(usage, line); }
    bool addLines(const std::vector<core::Line>& lines) const
    {
        return artifactFeature().addLines(ArtifactUsage::VirtualTrack, lines);
    }
    bool removeLineById(ArtifactUsage usage, uint32_t id) const { return artifactFeature().removeLineById(usage, id); }
    bool clearLines() const { return artifactFeature().clearLines(ArtifactUsage::VirtualTrack); }
    bool moveLine(ArtifactUsage usage, const core::Line& line) const { return artifactFeature().moveLine(usage, line); }
    bool moveLines(ArtifactUsage usage, const std::vector<core::Line>& lines) const
    {
        return artifactFeature().moveLines(usage, lines);
    }
    std::vector<core::Line> getWalls() const { return artifactFeature().getWalls(); }
    bool addWall(const core::Line& line) const { return artifactFeature().addWall(line); }
    // An empty list is true at once, without a request.
    bool addWalls(const std::vector<core::Line>& lines) const;
    bool clearWallById(uint32_t id) const { return artifactFeature().clearWallById(id); }
    bool clearWalls() const { return artifactFeature().clearWalls(); }
    std::vector<core::RectangleF> getMapDiscrepancyMonitorAreas() const
    {
        return artifactFeature().getMapDiscrepancyMonitorAreas();
    }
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
    bool editPoi(const core::PoseEntry& poi) const { return artifactFeature().editPoi(poi); }
    core::PoseEntry addPoiOnCurrentPose(const std::string& name, const core::Metadata& metadata) const
    {
        return artifactFeature().addPoiOnCurrentPose(name, metadata);
    }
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
    bool setMapAndPose(const core::Pose& pose, const Map& map, MapType type, MapKind kind, bool partially) const
    {
        return locationFeature().setMapAndPose(pose, map, type, kind, partially);
    }
    core::RectangleF getKnownArea() const { return locationFeature().getKnownArea(); }
    bool clearMap() const { return locationFeature().clearMap(); }
    bool clearMap(MapKind kind) const { return locationFeature().clearMap(kind); }
    core::Location getLocation() const { return locationFeature().getLocation(); }
    core::Pose getPose() const { return locationFeature().getPose(); }
    bool setPose(const core::Pose& pose) const { return locationFeature().setPose(pose); }
    bool getMapLocalization() const { return locationFeature().getMapLocalization(); }
    bool setMapLocalization(bool enable) const { return locationFeature().setMapLocalization(enable); }
    bool getMapUpdate(MapKind kind) const { return locationFeature().getMapUpdate(kind); }
    bool setMapUpdate(bool enable, MapKind kind) const { return locationFeature().setMapUpdate(enable, kind); }
    bool getLoopClosure() const { return locationFeature().getLoopClosure(); }
    bool setLoopClosure(bool enable) const { return locationFeature().setLoopClosure(enable); }
    int32_t getLocalizationQuality() const { return locationFeature().getLocalizationQuality(); }
    features::location_provider::PointPDF getAuxLocation() const { return locationFeature().getAuxLocation(); }
    bool getHomePose(core::Pose& pose) const { return locationFeature().getHomePose(pose); }
    bool setHomePose(const core::Pose& pose) const { return locationFeature().setHomePose(pose); }
    features::location_provider::AuxLocalizationStatus getAuxLocalizationStatus(
        features::location_provider::AuxLocalizationSource source) const
    {
        return locationFeature().getAuxLocalizationStatus(source);
    }
    bool getImuInRobotCoordinate(core::Imu& imu) const { return locationFeature().getImuInRobotCoordinate(imu); }
    bool updateRobotFloorStatus(const features::location_provider::RobotFloorStatus& status) const
    {
        return locationFeature().updateRobotFloorStatus(status);
    }
    bool getRobotFloorStatus(features::location_provider::RobotFloorStatus& status) const
    {
        return locationFeature().getRobotFloorStatus(status);
    }
    boost::optional<core::VisualTagPose> getTagPose() const { return locationFeature().getTagPose(); }
    core::Location searchAttainableTarget(const core::Location& start, const core::Location& end,
                                          float distance) const
    {
        return locationFeature().searchAttainableTarget(start, end, distance);
    }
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
    std::vector<core::Line> getCorridorBoundaries(float minLength, float maxDistance) const
    {
        return locationFeature().getCorridorBoundaries(minLength, maxDistance);
    }

    // Motion.
    MoveAction moveTo(const std::vector<core::Location>& locations, bool appending) const
    {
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
    MoveAction moveBy(float theta, const features::motion_planner::MoveOptions& options) const
    {
        return motionFeature().moveBy(theta, options);
    }
    MoveAction rotateTo(const core::Rotation& orientation) const { return motionFeature().rotateTo(orientation); }
    MoveAction rotateTo(const core::Rotation& orientation,
                        const features::motion_planner::RotateActionOptions& options) const
    {
        return motionFeature().rotateTo(orientation, options);
    }
    MoveAction rotate(const core::Rotation& rotation) const { return motionFeature().rotate(rotation); }
    std::vector<std::string> getElevatorIdList() const { return motionFeature().getElevatorIdList(); }
    std::vector<core::Pose> getElevatorSchedulingPoses(const std::string& elevatorId,
                                                       features::motion_planner::ElevatorDoor door) const
    {
        return motionFeature().getElevatorSchedulingPoses(elevatorId, door);
    }
    features::motion_planner::PositionalRelationToElevator getPoseRelationToElevator(
        const std::string& elevatorId, features::motion_planner::PoseToElevatorCalcFlag flag) const
    {
        return motionFeature().getPoseRelationToElevator(elevatorId, flag);
    }
    MoveAction enterElevator(const std::string& elevatorId) const { return motionFeature().enterElevator(elevatorId); }
    MoveAction leaveElevator(const std::string& elevatorId, const core::Location& target) const
    {
        return motionFeature().leaveElevator(elevatorId, target);
    }
    MoveAction enterElevator(const std::string& elevatorId,
                             const features::motion_planner::EnterElevatorActionOptions& options) const
    {
        return motionFeature().enterElevator(elevatorId, options);
    }
    MoveAction leaveElevator(const std::string& elevatorId, const core::Location& target,
                             const features::motion_planner::LeaveElevatorActionOptions& options) const
    {
        return motionFeature().leaveElevator(elevatorId, target, options);
    }
    MoveAction moveToTag(const core::VisualTagPose& tagPose, const boost::optional<core::Pose>& targetPoseToTag) const
    {
        return motionFeature().moveToTag(tagPose, targetPoseToTag);
    }
    MoveAction backupAfterMoveToTag(const features::motion_planner::BackFromTagOptions& options) const
    {
        return motionFeature().backupAfterMoveToTag(options);
    }
    bool searchElevatorPath(const std::string& elevatorId, int timeout) const
    {
        return motionFeature().searchElevatorPath(elevatorId, timeout);
    }
    MoveAction rotate(const core::Rotation& rotation,
                      const features::motion_planner::RotateActionOptions& options) const
    {
        return motionFeature().rotate(rotation, options);
    }
    MoveAction recoverLocalization(const core::RectangleF& area,
                                   const features::motion_planner::RecoverLocalizationOptions& options) const
    {
        return motionFeature().recoverLocalization(area, options);
    }
    MoveAction recoverLocalizationByDock() const { return motionFeature().recoverLocalizationByDock(); }
    actions::VelocityControlMoveAction velocityControl(features::motion_planner::VelocityControlFlag flag) const
    {
        return motionFeature().velocityControl(flag);
    }
    MoveAction getCurrentAction() const { return motionFeature().getCurrentAction(); }
    features::motion_planner::Path searchPath(const core::Location& target, int timeout) const
    {
        return motionFeature().searchPath(target, timeout);
    }
    std::vector<core::Location> doTaskDispatch(boost::optional<core::Location>& startPoint,
                                               std::vector<core::Location> passPoints,
                                               boost::optional<core::Location>& endPoint) const
    {
        return motionFeature().doTaskDispatch(startPoint, std::move(passPoints), endPoint);
    }
    // Waits 5 s for the robot's answer.
    void setNeighborRobots(const std::vector<message::schedule::NeighborRobotInfo>& robots) const
    {
        impl()->setNeighborRobots(robots);
    }
    actions::SweepMoveAction startSweep() const { return impl()->getSweepMotionPlanner().startSweep(); }
    actions::SweepMoveAction startRegionSweep(const features::SweepMotionOptions& options) const
    {
        return impl()->getSweepMotionPlanner().startRegionSweep(options);
    }
    // UnauthorizedRequestException "Unauthorized request" when the platform has no motion planner.
    MoveAction goHome(const features::motion_planner::GoHomeOptions& options) const;
    std::vector<std::string> enumSupportedMotionStrategies() const
    {
        return motionFeature().enumSupportedMotionStrategies();
    }
    bool setPrivateConfig(const std::string& id) const { return motionFeature().setPrivateConfig(id); }
    std::string getPrivateConfig() const { return motionFeature().getPrivateConfig(); }

    // System resource.
    int32_t getBatteryPercentage() const { return resourceFeature().getBatteryPercentage(); }
    bool getBatteryIsCharging() const { return resourceFeature().getBatteryIsCharging(); }
    bool getDcIsConnected() const { return resourceFeature().getDcIsConnected(); }
    features::system_resource::PowerStatus getPowerStatus() const { return resourceFeature().getPowerStatus(); }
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
    bool updateCustomizedConfig(const std::string& path) const
    {
        return resourceFeature().updateCustomizedConfig(path);
    }
    bool shutdownNavcore(const core::NavcoreShutdownParam& param) const
    {
        return resourceFeature().shutdownNavcore(param);
    }
    features::system_resource::DeviceInfo getDeviceInfo() const { return resourceFeature().getDeviceInfo(); }
    core::ImuTreshTestData getImuThreshTestData() const { return resourceFeature().getImuThreshTestData(); }
    core::IMURawADCData getImuRawData() const { return resourceFeature().getImuRawData(); }
    features::system_resource::BaseHealthInfo getRobotHealth() const { return resourceFeature().getRobotHealth(); }
    void clearRobotHealth(int32_t errorId) const { resourceFeature().clearRobotHealth(errorId); }
    // In the network mode that names a network, false without a request when
    // the options give no "ssid". The options are sent, never logged.
    bool configNetwork(NetworkMode mode, const std::map<std::string, std::string>& options) const;
    features::system_resource::NetworkStatus getNetworkStatus() const { return resourceFeature().getNetworkStatus(); }
    uint32_t startHeartbeat(int32_t timeout) const { return resourceFeature().startHeartbeat(timeout); }
    void refreshHeartbeat(uint32_t token) const { resourceFeature().refreshHeartbeat(token); }
    void stopHeartbeat(uint32_t token) const { resourceFeature().stopHeartbeat(token); }
    void startFwUpgradeFromFile(const std::string& path) const { resourceFeature().startFwUpgradeFromFile(path); }
    void publishDepthCameraScan(
        int32_t sensorId, const message::depth_camera::DepthCameraFrame& frame,
        boost::optional<std::map<int32_t, message::depth_camera::DepthCameraSetting>> settings) const
    {
        resourceFeature().publishDepthCameraScan(sensorId, frame, std::move(settings));
    }
    void publishObstacleMap(const Map& map) const { resourceFeature().publishObstacleMap(map); }
    std::vector<features::system_resource::OperationAuditLog> getOperationAuditLogs() const
    {
        return resourceFeature().getOperationAuditLogs();
    }
    int32_t sendAndRecvUserDefinedCbusMessage(const uint8_t* payload, std::size_t payloadSize,
                                              std::vector<uint8_t>& responsePayload) const
    {
        return resourceFeature().sendAndRecvUserDefinedCbusMessage(payload, payloadSize, responsePayload);
    }
    core::LidarAutoTweakRequestResult beginLidarAutoTweak() const { return resourceFeature().beginLidarAutoTweak(); }
    core::LidarAutoTweakStatus getLidarAutoTweakStatus() const { return resourceFeature().getLidarAutoTweakStatus(); }
    bool acceptLidarTweakResult() const { return resourceFeature().acceptLidarTweakResult(); }
    void resetLidarTweakResult() const { resourceFeature().resetLidarTweakResult(); }
    void cancelLidarTweak() const { resourceFeature().cancelLidarTweak(); }
    std::vector<uint8_t> getCameraImage(core::CameraType type) const { return resourceFeature().getCameraImage(type); }
    float getDynamicObstacleDistance() const { return resourceFeature().getDynamicObstacleDistance(); }

    // Impact sensors.
    bool getSensors(std::vector<features::ImpactSensor::ImpactSensorInfo>& sensors) const
    {
        return sensorFeature().getSensors(sensors);
    }
    bool getSensorValues(std::map<features::ImpactSensor::ImpactSensorID,
                         features::ImpactSensor::ImpactSensorValue>& values) const
    {
        return sensorFeature().getSensorValues(values);
    }
    bool getSensorValuesById(const std::vector<features::ImpactSensor::ImpactSensorID>& ids,
                             std::vector<features::ImpactSensor::ImpactSensorValue>& values) const
    {
        return sensorFeature().getSensorValuesById(ids, values);
    }
    bool getSensorValue(features::ImpactSensor::ImpactSensorID id,
                        features::ImpactSensor::ImpactSensorValue& value) const
    {
        return sensorFeature().getSensorValue(id, value);
    }

    // The platform's own robot requests.
    void recoverLocalizationByManual(const core::RectangleF& area,
                                     const features::motion_planner::RecoverLocalizationOptions& options) const
    {
        impl()->recoverLocalizationByManual(area, options);
    }
    core::ActionStatus getManualRelocalizationStatus() const { return impl()->getManualRelocalizationStatus(); }
    void abortManualRelocalization() const { impl()->abortManualRelocalization(); }
    detail::objects::UpdateInfo getFirmwareInfo() const { return impl()->getFirmwareInfo(); }
    bool startFirmwareUpdate() const { return impl()->startFirmwareUpdate(); }
    detail::objects::UpdateProgress getFirmwareProgress() const { return impl()->getFirmwareProgress(); }

    // Every layer of the robot's map, pulled over the platform's client; the
    // map is the caller's own.
    objects::CompositeMap getCompositeMap() const;
    // Writes the layers the filter picks (with none: the default floor's, or
    // all) and puts the robot at the pose on the new map, then waits until the
    // robot serves its map again. True when every write went through, the robot
    // took the pose and its map came back; false otherwise (see
    // objects::CompositeMapSetter).
    bool setCompositeMap(const objects::CompositeMap& map, const core::Pose& pose) const
    {
        return setCompositeMap(map, pose, {});
    }
    bool setCompositeMap(const objects::CompositeMap& map, const core::Pose& pose,
                         const core::Metadata& filter) const;

    // Sensor masks.
    std::vector<core::SensorMaskEntry> getDisabledSensorsMaskData() const
    {
        return impl()->getDisabledSensorsMaskData();
    }
    bool setSensorsMaskCtrlData(const std::vector<core::SensorMaskCtrlData>& data) const
    {
        return impl()->setSensorsMaskCtrlData(data);
    }

    // Statistics options 1, 2 and 3.
    double getStatisticsReal() const { return statisticsFeature().getStatisticsReal(); }
    double getStatisticsReal2() const { return statisticsFeature().getStatisticsReal2(); }
    int32_t getStatisticsInt2() const { return statisticsFeature().getStatisticsInt2(); }

private:
    // The held platform as the TCP one; InvalidArgumentsException when there is none.
    boost::shared_ptr<detail::KaironCorePlatformImpl> impl() const;
    features::ArtifactProvider artifactFeature() const { return impl()->getArtifactProvider(); }
    features::LocationProvider locationFeature() const { return impl()->getLocationProvider(); }
    features::MotionPlanner motionFeature() const { return impl()->getMotionPlanner(); }
    features::SystemResource resourceFeature() const { return impl()->getSystemResource(); }
    features::ImpactSensor sensorFeature() const { return impl()->getImpactSensor(); }
    features::StatisticsProvider statisticsFeature() const { return impl()->getStatisticsProvider(); }
};

} // namespace vemo::robot_platforms
