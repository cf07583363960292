// The public handle of the TCP robot platform: made by connect, it reaches the
// robot's features and repeats their operations, so a program can ask the
// platform for the robot's pose instead of fetching the location provider
// first. Every operation runs on the caller's thread and blocks until the
// robot answered or its wait ran out; the features' SDK exceptions pass
// through unchanged. Copies share the platform and may cross threads. On an
// empty handle every operation but connect, getSdkVersion and
// createCustomerLogReceiver throws InvalidArgumentsException.
#pragma once

#include "robot_platforms/detail/kairon_core_platform_impl.h"
#include "robot_platforms/detail/kairon_platform_handle.h"
#include "robot_platforms/objects/composite_map.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vemo::robot_platforms {

class KaironCorePlatform : public detail::KaironPlatformHandle<detail::KaironCorePlatformImpl> {
public:
    KaironCorePlatform() = default;
    explicit KaironCorePlatform(boost::shared_ptr<core::detail::RobotPlatformImpl> impl)
        : KaironPlatformHandle(std::move(impl))
    {
    }
    ~KaironCorePlatform() override = default;

    // A connected platform, or the connect's SDK exception (ConnectionTimeOutException
    // "connection timeout" once timeoutMs has passed) with everything built released.
    static KaironCorePlatform connect(const std::string& host, int port, int timeoutMs = 30000);

    features::SweepMotionPlanner getSweepMotionPlanner() const { return impl()->getSweepMotionPlanner(); }
    features::StatisticsProvider getStatisticsProvider() const { return impl()->getStatisticsProvider(); }
    boost::shared_ptr<objects::SystemEventProvider> createSystemEventProvider(int32_t timeoutInSeconds) const
    {
        return impl()->createSystemEventProvider(timeoutInSeconds);
    }
    // A new receiver of the robot log over the platform's client; null on an
    // empty handle (no exception: a program may ask before it connected).
    boost::shared_ptr<CustomerLogReceiver> createCustomerLogReceiver() const;

    // Artifacts. The line operations without a usage act on the virtual
    // tracks, the wall operations on the virtual walls.
    bool editRectangleArea(ArtifactUsage usage, const RectangleArea& area) const
    {
        return artifactFeature().editRectangleArea(usage, area);
    }
    bool addLines(const std::vector<core::Line>& lines) const
    {
        return artifactFeature().addLines(ArtifactUsage::VirtualTrack, lines);
    }
    bool clearLines() const { return artifactFeature().clearLines(ArtifactUsage::VirtualTrack); }
    bool addWall(const core::Line& line) const { return artifactFeature().addWall(line); }
    // An empty list is true at once, without a request.
    bool addWalls(const std::vector<core::Line>& lines) const;
    bool clearWallById(uint32_t id) const { return artifactFeature().clearWallById(id); }
    bool clearWalls() const { return artifactFeature().clearWalls(); }
    bool editPoi(const core::PoseEntry& poi) const { return artifactFeature().editPoi(poi); }

    // Location.
    bool getLoopClosure() const { return locationFeature().getLoopClosure(); }
    bool setLoopClosure(bool enable) const { return locationFeature().setLoopClosure(enable); }
    features::location_provider::AuxLocalizationStatus getAuxLocalizationStatus(
        features::location_provider::AuxLocalizationSource source) const
    {
        return locationFeature().getAuxLocalizationStatus(source);
    }
    bool updateRobotFloorStatus(const features::location_provider::RobotFloorStatus& status) const
    {
        return locationFeature().updateRobotFloorStatus(status);
    }
    bool getRobotFloorStatus(features::location_provider::RobotFloorStatus& status) const
    {
        return locationFeature().getRobotFloorStatus(status);
    }
    std::vector<core::Line> getCorridorBoundaries(float minLength, float maxDistance) const
    {
        return locationFeature().getCorridorBoundaries(minLength, maxDistance);
    }

    // Motion.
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
    std::vector<std::string> enumSupportedMotionStrategies() const
    {
        return motionFeature().enumSupportedMotionStrategies();
    }
    bool setPrivateConfig(const features::system_resource::KaironPrivateConfig& config) const
    {
        return motionFeature().setPrivateConfig(config);
    }
    features::system_resource::KaironPrivateConfig getPrivateConfig() const
    {
        return motionFeature().getPrivateConfig();
    }

    // System resource.
    bool updateCustomizedConfig(const std::string& path) const
    {
        return resourceFeature().updateCustomizedConfig(path);
    }
    core::ImuTreshTestData getImuThreshTestData() const { return resourceFeature().getImuThreshTestData(); }
    core::IMURawADCData getImuRawData() const { return resourceFeature().getImuRawData(); }
    void startFwUpgradeFromFile(const std::string& path) const { resourceFeature().startFwUpgradeFromFile(path); }
    void publishDepthCameraScan(
        int32_t sensorId, const message::depth_camera::DepthCameraFrame& frame,
        boost::optional<std::map<int32_t, message::depth_camera::DepthCameraSetting>> settings) const
    {
        resourceFeature().publishDepthCameraScan(sensorId, frame, std::move(settings));
    }
    void publishObstacleMap(const Map& map) const { resourceFeature().publishObstacleMap(map); }
    core::LidarAutoTweakRequestResult beginLidarAutoTweak() const { return resourceFeature().beginLidarAutoTweak(); }
    core::LidarAutoTweakStatus getLidarAutoTweakStatus() const { return resourceFeature().getLidarAutoTweakStatus(); }
    bool acceptLidarTweakResult() const { return resourceFeature().acceptLidarTweakResult(); }
    void resetLidarTweakResult() const { resourceFeature().resetLidarTweakResult(); }
    void cancelLidarTweak() const { resourceFeature().cancelLidarTweak(); }
    std::vector<uint8_t> getCameraImage(core::CameraType type) const { return resourceFeature().getCameraImage(type); }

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
    features::StatisticsProvider statisticsFeature() const { return impl()->getStatisticsProvider(); }
};

} // namespace vemo::robot_platforms
