// The asynchronous robot client: one operation per robot request, each taking
// its arguments and a completion callback and returning at once. The TCP client
// and the REST client implement it; callers use it from any thread, and the
// callbacks run on the implementation's IO thread (see each implementation).
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"

#include <boost/noncopyable.hpp>

#include <string>

namespace vemo::robot_platforms::detail {

// The order of the operations is part of the contract: both clients declare them
// in this order.
class KaironAsyncClient : private boost::noncopyable {
public:
    // Clients are held through pointers to this base, such as
    // boost::shared_ptr<KaironAsyncClient>, so the destructor must be virtual for a deletion
    // through the base to run the concrete client's cleanup.
    virtual ~KaironAsyncClient() = default;

    // The one operation that answers through its return value. It takes no callback, so an
    // implementation has to know the host without asking the robot.
    virtual std::string getHost() const = 0;
    // The operations are pure virtual, so adding one here breaks the build of each concrete client
    // until it implements it. Names are also kept unique: an overload would make an expression
    // such as &KaironAsyncClient::addLine ambiguous for boost::bind.
    virtual void getActionStage(ActionId id, KaironCallback<std::string> callback) = 0;
    // The area selects which part of the map is read. Note the argument order: the kind comes
    // after the area here, but directly after the type in setMapData.
    virtual void getMapData(features::location_provider::MapType type, const RectangleF& area,
                            features::location_provider::MapKind kind,
                            KaironCallback<features::location_provider::Map> callback) = 0;
    // The map comes in by const reference while the operation returns before it completes. An
    // implementation must therefore serialize or copy what it needs before returning, since the
    // caller may destroy the map right afterwards. The same holds for every other reference
    // argument in this interface.
    virtual void setMapData(const features::location_provider::Map& map, features::location_provider::MapType type,
                            features::location_provider::MapKind kind, bool partially,
                            KaironCallback<bool> callback) = 0;
    // Carries map and pose in a single request. Calling setMapData and then setPose would be two
    // requests, each with its own result, and the second could fail after the first succeeded.
    virtual void setMapAndPose(const Pose& pose, const features::location_provider::Map& map,
                               features::location_provider::MapType type, features::location_provider::MapKind kind,
                               bool partially, KaironCallback<bool> callback) = 0;
    virtual void getKnownArea(features::location_provider::MapType type, features::location_provider::MapKind kind,
                              KaironCallback<RectangleF> callback) = 0;
    // Clears by kind alone; there is no MapType argument to narrow it as in getMapData.
    virtual void clearMap(features::location_provider::MapKind kind, KaironCallback<bool> callback) = 0;
    // Delivers values of the same MapKind type that getMapData, getKnownArea and clearMap take, so
    // a caller can look here before choosing one.
    virtual void getMapKinds(KaironCallback<std::vector<features::location_provider::MapKind>> callback) = 0;
    virtual void getLocation(KaironCallback<Location> callback) = 0;
    virtual void getPose(KaironCallback<Pose> callback) = 0;
    virtual void setPose(const Pose& pose, KaironCallback<bool> callback) = 0;
    virtual void getMapLocalization(KaironCallback<bool> callback) = 0;
    virtual void setMapLocalization(bool enable, KaironCallback<bool> callback) = 0;
    virtual void getMapUpdate(features::location_provider::MapKind kind, KaironCallback<bool> callback) = 0;
    // The update switch is set per map kind, whereas setMapLocalization and setLoopClosure have
    // one switch each without a kind.
    virtual void setMapUpdate(bool enable, features::location_provider::MapKind kind,
                              KaironCallback<bool> callback) = 0;
    virtual void getLoopClosure(KaironCallback<bool> callback) = 0;
    virtual void setLoopClosure(bool enable, KaironCallback<bool> callback) = 0;
    virtual void getLocalizationQuality(KaironCallback<int> callback) = 0;
    virtual void getAuxLocation(KaironCallback<features::location_provider::PointPDF> callback) = 0;
    // An answer may arrive without a pose. Callers must test the optional before dereferencing it;
    // an empty one is a successful reply, not an error.
    virtual void getHomePose(KaironCallback<boost::optional<Pose>> callback) = 0;
    virtual void setHomePose(const Pose& pose, KaironCallback<bool> callback) = 0;
    virtual void getHomeDocks(KaironCallback<std::vector<core::PoseEntry>> callback) = 0;
    virtual void setHomeDocks(const std::vector<core::PoseEntry>& docks, KaironCallback<bool> callback) = 0;
    // Delivers a PoseEntry instead of a bool, so the caller can work on with the entry from the
    // answer rather than the one it sent.
    virtual void addHomeDock(const core::PoseEntry& dock, KaironCallback<core::PoseEntry> callback) = 0;
    // Takes only metadata and no pose. The resulting entry, pose included, is known to the caller
    // only once the callback delivers it.
    virtual void registerHomeDock(const StringMap& metadata, KaironCallback<core::PoseEntry> callback) = 0;
    virtual void editHomeDock(const core::PoseEntry& dock, KaironCallback<bool> callback) = 0;
    // Erasing needs just the id string, while editHomeDock takes the complete entry.
    virtual void eraseHomeDock(const std::string& id, KaironCallback<bool> callback) = 0;
    virtual void clearHomeDocks(KaironCallback<bool> callback) = 0;
    virtual void getAuxLocalizationStatus(features::location_provider::AuxLocalizationSource source,
                                          KaironCallback<features::location_provider::AuxLocalizationStatus> callback) = 0;
    // The callback carries no value: it reports completion or an error, and there is no bool to
    // examine. This is true of all KaironCallback<void> operations below.
    virtual void publishAuxiliaryPose(const std::string& source, const Pose& pose,
                                      KaironCallback<void> callback) = 0;
    // Asks about one action, named by its id. The answer is a snapshot, so a caller that wants to
    // follow the path has to ask again.
    virtual void getRemainingPath(ActionId id, KaironCallback<features::motion_planner::Path> callback) = 0;
    virtual void getRemainingMilestones(ActionId id, KaironCallback<features::motion_planner::Path> callback) = 0;
    virtual void getActionReason(ActionId id, KaironCallback<std::string> callback) = 0;
    virtual void getActionRuntime(ActionId id, KaironCallback<int> callback) = 0;
    // Belongs to one action. The matching area is a separate request, so the two values can come
    // from slightly different moments while the action is still running.
    virtual void getSweepTimeById(ActionId id, KaironCallback<int> callback) = 0;
    virtual void getSweepAreaById(ActionId id, KaironCallback<float> callback) = 0;
    virtual void sweepSpot(const Location& point, KaironCallback<objects::MoveActionInfo> callback) = 0;
    // The callback delivers the MoveActionInfo of the request, not the end of the motion. No
    // operation here registers a progress listener, so a caller follows the action by repeating
    // getActionStatus with its id.
    virtual void moveTo(const PointList& points, const features::motion_planner::MoveOptions& options,
                        KaironCallback<objects::MoveActionInfo> callback) = 0;
    virtual void moveBy(const core::Direction& direction, const features::motion_planner::MoveOptions& options,
                        KaironCallback<objects::MoveActionInfo> callback) = 0;
    // Takes a bare float and MoveOptions, whereas rotate and rotateTo take a core::Rotation and
    // RotateActionOptions; the two option types are not interchangeable.
    virtual void moveByTheta(float theta, const features::motion_planner::MoveOptions& options,
                             KaironCallback<objects::MoveActionInfo> callback) = 0;
    // rotateTo and rotate have identical parameter lists, so the compiler cannot notice when one
    // is called in place of the other.
    virtual void rotateTo(const core::Rotation& rotation,
                          const features::motion_planner::RotateActionOptions& options,
                          KaironCallback<objects::MoveActionInfo> callback) = 0;
    virtual void rotate(const core::Rotation& rotation,
                        const features::motion_planner::RotateActionOptions& options,
                        KaironCallback<objects::MoveActionInfo> callback) = 0;
    virtual void getElevatorIdList(KaironCallback<std::vector<std::string>> callback) = 0;
    // elevatorId is a plain string, so a wrong id compiles and can only be found out at run time.
    // The answer is a list, which callers should check for being empty before taking its first
    // pose.
    virtual void getElevatorSchedulingPoses(const std::string& elevatorId,
                                            features::motion_planner::ElevatorDoor door,
                                            KaironCallback<std::vector<Pose>> callback) = 0;
    virtual void getPoseRelationToElevator(const std::string& elevatorId,
                                           features::motion_planner::PoseToElevatorCalcFlag flag,
                                           KaironCallback<features::motion_planner::PositionalRelationToElevator> callback) = 0;
    virtual void enterElevator(const std::string& elevatorId,
                               const features::motion_planner::EnterElevatorActionOptions& options,
                               KaironCallback<objects::MoveActionInfo> callback) = 0;
    // Leaving needs a target location, which enterElevator does not take. Both deliver a
    // MoveActionInfo like the other motions.
    virtual void leaveElevator(const std::string& elevatorId, const Location& target,
                               const features::motion_planner::LeaveElevatorActionOptions& options,
                               KaironCallback<objects::MoveActionInfo> callback) = 0;
    // Answers only with a bool. A caller that needs the points of a path has to use searchPath,
    // which delivers a Path.
    virtual void searchElevatorPath(const std::string& elevatorId, int timeout, KaironCallback<bool> callback) = 0;
    // kinds is an ordinary int rather than an enum, so the compiler accepts any number and the
    // caller is responsible for a meaningful one.
    virtual void checkOccupied(const Pose& pose, int kinds, KaironCallback<bool> callback) = 0;
    // Runs as an action: the result is a MoveActionInfo, so getActionStatus and cancelAction
    // apply. recoverLocalizationByManual takes the same area and options but delivers no action.
    virtual void recoverLocalization(const RectangleF& area,
                                     const features::motion_planner::RecoverLocalizationOptions& options,
                                     KaironCallback<objects::MoveActionInfo> callback) = 0;
    virtual void recoverLocalizationByDock(KaironCallback<objects::MoveActionInfo> callback) = 0;
    // Only the flag is passed, no speeds. Those go through setVelocity, which wants an ActionId,
    // so the action has to exist before a speed can be set.
    virtual void velocityControl(features::motion_planner::VelocityControlFlag flag,
                                 KaironCallback<objects::MoveActionInfo> callback) = 0;
    // Completion without an error says that the request was answered. The state the action ended
    // in has to be read with getActionStatus.
    virtual void cancelAction(ActionId id, KaironCallback<void> callback) = 0;
    virtual void getActionStatus(ActionId id, KaironCallback<core::ActionStatus> callback) = 0;
    virtual void getCurrentAction(KaironCallback<objects::MoveActionInfo> callback) = 0;
    // The timeout is an argument of the search itself. It is separate from the time a blocking
    // caller waits for the callback, so that wait has to be longer than the search may take.
    virtual void searchPath(const Location& target, int timeout,
                            KaironCallback<features::motion_planner::Path> callback) = 0;
    virtual void searchPathByRemote(const Location& begin, const Location& end,
                                    const features::motion_planner::RemotePathFinderResource& resource,
                                    KaironCallback<features::motion_planner::RemotePathFinderResult> callback) = 0;
    // Takes no id, so a caller cannot say which remote search it means to cancel.
    virtual void cancelRemotePathFinder(KaironCallback<bool> callback) = 0;
    virtual void setMovementEnable(bool enable, KaironCallback<bool> callback) = 0;
    virtual void getMovementEnable(KaironCallback<bool> callback) = 0;
    virtual void pauseAction(ActionId id, KaironCallback<void> callback) = 0;
    virtual void resumeAction(ActionId id, KaironCallback<void> callback) = 0;
    // The three speeds are all floats, so swapped arguments compile without a warning. The order
    // is vx, vy, omega: a pure turn at 0.5 is (id, 0, 0, 0.5).
    virtual void setVelocity(ActionId id, float vx, float vy, float omega, KaironCallback<void> callback) = 0;
    virtual void enumSupportedMotionStrategies(KaironCallback<std::vector<std::string>> callback) = 0;
    // Pass boost::none when no target pose relative to the tag is wanted; a default-constructed
    // Pose is a present value and not the same as none.
    virtual void moveToTag(const core::VisualTagPose& tagPose, const boost::optional<Pose>& targetPoseToTag,
                           KaironCallback<objects::MoveActionInfo> callback) = 0;
    virtual void backupAfterMoveToTag(const features::motion_planner::BackFromTagOptions& options,
                                      KaironCallback<objects::MoveActionInfo> callback) = 0;
    // Start and end may each be left out on its own, so four combinations are possible. The pass
    // points are always given, though the list may be empty.
    virtual void doTaskDispatch(const boost::optional<Location>& startpoint, const PointList& passpoints,
                                const boost::optional<Location>& endpoint,
                                KaironCallback<std::vector<Location>> callback) = 0;
    // The list is taken by reference and may change in the caller right after the call, so an
    // implementation must not keep a pointer to it.
    virtual void setNeighborRobots(const std::vector<message::schedule::NeighborRobotInfo>& robots,
                                   KaironCallback<void> callback) = 0;
    virtual void getSystemResource(KaironCallback<objects::SystemResourceInfo> callback) = 0;
    virtual void getBatteryPercentage(KaironCallback<int> callback) = 0;
    virtual void getBatteryIsCharging(KaironCallback<bool> callback) = 0;
    virtual void getDcIsConnected(KaironCallback<bool> callback) = 0;
    virtual void getPowerStatus(KaironCallback<features::system_resource::PowerStatus> callback) = 0;
    virtual void wakeUp(KaironCallback<void> callback) = 0;
    virtual void hibernate(KaironCallback<void> callback) = 0;
    virtual void getBoardTemperature(KaironCallback<int> callback) = 0;
    virtual void getKdkVersion(KaironCallback<objects::KaironKdkVersionInfo> callback) = 0;
    virtual void getLaserScan(KaironCallback<features::system_resource::LaserScan> callback) = 0;
    virtual void getDeviceInfo(KaironCallback<features::system_resource::DeviceInfo> callback) = 0;
    virtual void getImuThreshTestData(KaironCallback<core::ImuTreshTestData> callback) = 0;
    virtual void getImuRawData(KaironCallback<core::IMURawADCData> callback) = 0;
    virtual void restartModule(features::system_resource::RestartMode mode, KaironCallback<bool> callback) = 0;
    virtual void startCalibration(features::system_resource::CalibrationType type,
                                  KaironCallback<void> callback) = 0;
    // Takes no CalibrationType, unlike startCalibration, so it cannot single out one calibration
    // to stop.
    virtual void stopCalibration(KaironCallback<void> callback) = 0;
    // Values travel as text: a number has to be formatted by the caller, and getSystemParameter
    // hands it back as a string to parse. Both arguments are strings, so swapping name and value
    // compiles.
    virtual void setSystemParameter(const std::string& param, const std::string& value,
                                    KaironCallback<bool> callback) = 0;
    virtual void getSystemParameter(const std::string& param, KaironCallback<std::string> callback) = 0;
    virtual void getRobotHealth(KaironCallback<features::system_resource::BaseHealthInfo> callback) = 0;
    // Clears by one error code per call; clearing several errors takes several requests, each with
    // its own completion.
    virtual void clearRobotHealth(int errorCode, KaironCallback<void> callback) = 0;
    virtual void configNetwork(features::system_resource::NetworkMode mode, const StringMap& options,
                               KaironCallback<bool> callback) = 0;
    virtual void getNetworkStatus(KaironCallback<features::system_resource::NetworkStatus> callback) = 0;
    // Delivers the uint32_t token that refreshHeartbeat and stopHeartbeat require. Neither can be
    // issued until this callback has run, so the token must be stored there first.
    virtual void startHeartbeat(int timeout, KaironCallback<uint32_t> callback) = 0;
    virtual void refreshHeartbeat(uint32_t token, KaironCallback<void> callback) = 0;
    virtual void stopHeartbeat(uint32_t token, KaironCallback<void> callback) = 0;
    // The reply is handed over as raw Json::Value, leaving its interpretation to the caller.
    virtual void syncTime(KaironCallback<Json::Value> callback) = 0;
    virtual void getBinaryConfig(KaironCallback<std::string> callback) = 0;
    virtual void getRobotConfig(KaironCallback<std::string> callback) = 0;
    // The matching getter delivers a string while this takes Json::Value, so a read-change-write
    // has to parse the text first. It is also two requests, and a change made by someone else in
    // between is not detected by this interface.
    virtual void updateBinaryConfig(const Json::Value& config, KaironCallback<bool> callback) = 0;
    virtual void updateRobotConfig(const Json::Value& config, KaironCallback<bool> callback) = 0;
    virtual void setPrivateConfig(const features::system_resource::KaironPrivateConfig& config,
                                  KaironCallback<bool> callback) = 0;
    // The type selects which configuration is read. setPrivateConfig has no such argument and
    // takes only the configuration object.
    virtual void getPrivateConfig(features::system_resource::PrivateConfigType type,
                                  KaironCallback<features::system_resource::KaironPrivateConfig> callback) = 0;
    virtual void getRobotFeaturesInfo(KaironCallback<std::string> callback) = 0;
    virtual void sendInternalEvent(const features::InternalEventMessage& event, KaironCallback<void> callback) = 0;
    virtual void getOperationAuditLogs(KaironCallback<std::vector<features::system_resource::OperationAuditLog>> callback) = 0;
    virtual void sendAndRecvUserDefinedCbusMessage(const robot_platforms::objects::RequestUserDefinedObject& request,
                                                   KaironCallback<robot_platforms::objects::ResponseUserDefinedObject> callback) = 0;
    // The optional is empty when the answer has no IMU reading, so test it before use.
    virtual void getImuInRobotCoordinate(KaironCallback<boost::optional<core::Imu>> callback) = 0;
    // The artifact operations from here to clearMapDiscrepancyMonitorAreas are what
    // KaironArtifactProviderImpl binds by member pointer. Changing a parameter or callback type
    // here means changing the matching bind and invokeSync result type there.
    virtual void getRectangleAreas(features::artifact_provider::ArtifactUsage usage,
                                   KaironCallback<std::vector<features::artifact_provider::RectangleArea>> callback) = 0;
    // The area holds a usage of its own besides the argument. Over REST the command table leaves
    // id and usage out of the body for a new area, so the usage argument alone chooses the route.
    virtual void addRectangleArea(features::artifact_provider::ArtifactUsage usage,
                                  const features::artifact_provider::RectangleArea& area,
                                  KaironCallback<bool> callback) = 0;
    // Over REST the command table sends the area argument itself as the body, not the reduced form
    // used for a new area, so its id must name the area to change.
    virtual void editRectangleArea(features::artifact_provider::ArtifactUsage usage,
                                   const features::artifact_provider::RectangleArea& area,
                                   KaironCallback<bool> callback) = 0;
    virtual void addRectangleAreas(features::artifact_provider::ArtifactUsage usage,
                                   const std::vector<features::artifact_provider::RectangleArea>& areas,
                                   KaironCallback<bool> callback) = 0;
    virtual void removeRectangleAreaByIds(features::artifact_provider::ArtifactUsage usage,
                                          const std::vector<uint32_t>& ids, KaironCallback<bool> callback) = 0;
    virtual void clearRectangleAreas(features::artifact_provider::ArtifactUsage usage,
                                     KaironCallback<bool> callback) = 0;
    virtual void getLines(features::artifact_provider::ArtifactUsage usage,
                          KaironCallback<std::vector<core::Line>> callback) = 0;
    virtual void addLine(features::artifact_provider::ArtifactUsage usage, const core::Line& line,
                         KaironCallback<bool> callback) = 0;
    virtual void addLines(features::artifact_provider::ArtifactUsage usage, const std::vector<core::Line>& lines,
                          KaironCallback<bool> callback) = 0;
    // Over REST the id is joined directly to the usage word: the word "walls" with id 12 gives a
    // path ending in "walls12".
    virtual void removeLineById(features::artifact_provider::ArtifactUsage usage, uint32_t id,
                                KaironCallback<bool> callback) = 0;
    virtual void clearLines(features::artifact_provider::ArtifactUsage usage, KaironCallback<bool> callback) = 0;
    // The command table has no wall word for moving, so the usage goes along as an argument even
    // for a virtual wall.
    virtual void moveLine(features::artifact_provider::ArtifactUsage usage, const core::Line& line,
                          KaironCallback<bool> callback) = 0;
    virtual void moveLines(features::artifact_provider::ArtifactUsage usage, const std::vector<core::Line>& lines,
                           KaironCallback<bool> callback) = 0;
    virtual void getMapDiscrepancyMonitorAreas(KaironCallback<std::vector<RectangleF>> callback) = 0;
    virtual void addMapDiscrepancyMonitorArea(const RectangleF& area, KaironCallback<bool> callback) = 0;
    virtual void addMapDiscrepancyMonitorAreas(const std::vector<RectangleF>& areas,
                                               KaironCallback<bool> callback) = 0;
    // Removal is by the rectangles themselves, not by ids as with rectangle areas, so a caller
    // needs the rectangles to remove at hand.
    virtual void removeMapDiscrepancyMonitorAreas(const std::vector<RectangleF>& areas,
                                                  KaironCallback<bool> callback) = 0;
    virtual void clearMapDiscrepancyMonitorAreas(KaironCallback<bool> callback) = 0;
    virtual void getPois(KaironCallback<std::map<std::string, core::PoseEntry>> callback) = 0;
    // A std::map holds one entry per key, so two POIs under the same key cannot be sent; the
    // caller's map has already kept just one of them.
    virtual void setPois(const std::map<std::string, core::PoseEntry>& pois, KaironCallback<bool> callback) = 0;
    // Takes no pose. The callback delivers the complete entry, which is where the caller learns
    // the pose that was recorded.
    virtual void addPoiOnCurrentPose(const std::string& name, const StringMap& metadata,
                                     KaironCallback<core::PoseEntry> callback) = 0;
    virtual void addPoi(const core::PoseEntry& poi, KaironCallback<bool> callback) = 0;
    virtual void editPoi(const core::PoseEntry& poi, KaironCallback<bool> callback) = 0;
    // Delivers a string together with the entry, in the same pair type as queryClosestPoi, so one
    // callback can serve both lookups.
    virtual void queryPoi(const std::string& name, KaironCallback<std::pair<std::string,
                          core::PoseEntry>> callback) = 0;
    virtual void queryClosestPoi(const Pose& pose, KaironCallback<std::pair<std::string,
                                 core::PoseEntry>> callback) = 0;
    virtual void erasePoi(const std::string& name, KaironCallback<bool> callback) = 0;
    virtual void clearPois(KaironCallback<bool> callback) = 0;
    virtual void adjustPois(KaironCallback<bool> callback) = 0;
    virtual void getTagPose(KaironCallback<boost::optional<core::VisualTagPose>> callback) = 0;
    // start and end have the same type, so exchanging them compiles; the result is a single
    // Location, not a path to it.
    virtual void searchAttainableTarget(const Location& start, const Location& end, float distance,
                                        KaironCallback<Location> callback) = 0;
    virtual void startSweep(KaironCallback<objects::MoveActionInfo> callback) = 0;
    virtual void backHome(KaironCallback<objects::MoveActionInfo> callback) = 0;
    // Has a name of its own instead of overloading backHome, which keeps
    // &KaironAsyncClient::backHome usable without a cast.
    virtual void backHomeWithOptions(const features::motion_planner::GoHomeOptions& options,
                                     KaironCallback<objects::MoveActionInfo> callback) = 0;
    virtual void getImpactSensors(KaironCallback<std::vector<features::impact_sensor::ImpactSensorInfo>> callback) = 0;
    // The values are keyed by int32_t, so a caller can look one up directly.
    // getImpactSensorValuesById delivers a plain vector without such keys.
    virtual void getImpactSensorValues(KaironCallback<std::map<int32_t,
                                       features::impact_sensor::ImpactSensorValue>> callback) = 0;
    virtual void getImpactSensorValuesById(const std::vector<int32_t>& sensors,
                                           KaironCallback<std::vector<features::impact_sensor::ImpactSensorValue>> callback) = 0;
    virtual void getImpactSensorValue(int sensorId,
                                      KaironCallback<features::impact_sensor::ImpactSensorValue> callback) = 0;
    virtual void getFirmwareInfo(KaironCallback<objects::UpdateInfo> callback) = 0;
    // Takes no image, in contrast to startFwUpgrade, where the caller supplies the bytes. Its bool
    // is the answer to the start; getFirmwareProgress is the request for how far it has come.
    virtual void startFirmwareUpdate(KaironCallback<bool> callback) = 0;
    virtual void getFirmwareProgress(KaironCallback<objects::UpdateProgress> callback) = 0;
    // Command and arguments are free-form and the reply is raw JSON, so neither side of the
    // exchange is checked by the type system.
    virtual void sendDiagnosisCommand(const std::string& command, const Json::Value& args,
                                      KaironCallback<Json::Value> callback) = 0;
    virtual void getRobotTrack(int count, KaironCallback<features::motion_planner::Path> callback) = 0;
    // Takes no action id; getSweepAreaById is the variant for one particular action.
    virtual void getSweepArea(KaironCallback<float> callback) = 0;
    virtual void startRegionSweep(const features::SweepMotionOptions& options,
                                  KaironCallback<objects::MoveActionInfo> callback) = 0;
    virtual void insertRegions(const std::vector<features::Region>& regions, KaironCallback<void> callback) = 0;
    // Removal takes only ids, while insertRegions and updateRegions take complete Region objects.
    virtual void removeRegions(const std::vector<uint32_t>& ids, KaironCallback<void> callback) = 0;
    virtual void updateRegions(const std::vector<features::Region>& regions, KaironCallback<void> callback) = 0;
    virtual void getRegions(KaironCallback<std::vector<features::Region>> callback) = 0;
    virtual void getSweepingRegions(KaironCallback<std::vector<features::Region>> callback) = 0;
    virtual void startFollowPathSweep(const features::motion_planner::Path& path,
                                      KaironCallback<objects::MoveActionInfo> callback) = 0;
    // Each path is a PointList, as in moveTo, whereas the single-path variant takes a Path.
    virtual void startFollowPathsSweep(const std::vector<PointList>& paths,
                                       KaironCallback<objects::MoveActionInfo> callback) = 0;
    virtual void getPaintedSweepPath(KaironCallback<features::motion_planner::Path> callback) = 0;
    virtual void getPaintedSweepPaths(KaironCallback<std::vector<features::motion_planner::Path>> callback) = 0;
    virtual void voiceRespond(KaironCallback<void> callback) = 0;
    virtual void getStatistics(features::statistics_provider::StatisticsOption option,
                               KaironCallback<Json::Value> callback) = 0;
    // The image is passed by reference, but a caller that puts it into boost::bind by value copies
    // the whole vector, so expect the memory for at least one further copy.
    virtual void startFwUpgrade(const std::vector<uint8_t>& image, KaironCallback<void> callback) = 0;
    // topic and datatype are both strings, in this order; exchanging them compiles and shows up
    // only at run time.
    virtual void publishSensorData(const std::string& topic, const std::string& datatype, const Json::Value& data,
                                   KaironCallback<void> callback) = 0;
    virtual void getDisabledSensorsMaskData(KaironCallback<std::vector<core::SensorMaskEntry>> callback) = 0;
    virtual void setSensorsMaskCtrlData(const std::vector<core::SensorMaskCtrlData>& maskCtrlData,
                                        KaironCallback<bool> callback) = 0;
    virtual void getSensorsBriefInfo(KaironCallback<std::vector<core::SensorBriefInfo>> callback) = 0;
    virtual void shutdownNavcore(const core::NavcoreShutdownParam& param, KaironCallback<bool> callback) = 0;
    virtual void sendCustomerLogCommand(const std::string& command, const Json::Value& args,
                                        KaironCallback<Json::Value> callback) = 0;
    // The operations of this tweak take no handle, so they cannot tell one run from another. Begin
    // delivers a request result, and the later state has to be asked for with
    // getLidarAutoTweakStatus.
    virtual void beginLidarAutoTweak(KaironCallback<core::LidarAutoTweakRequestResult> callback) = 0;
    virtual void getLidarAutoTweakStatus(KaironCallback<core::LidarAutoTweakStatus> callback) = 0;
    virtual void acceptLidarTweakResult(KaironCallback<bool> callback) = 0;
    virtual void resetLidarTweakResult(KaironCallback<void> callback) = 0;
    virtual void cancelLidarTweak(KaironCallback<void> callback) = 0;
    virtual void getCameraImage(core::CameraType cameraType, KaironCallback<std::vector<uint8_t>> callback) = 0;
    virtual void getDynamicObstacleDistance(KaironCallback<float> callback) = 0;
    // Both limits are floats, with the minimum length first and the maximum distance second; an
    // exchange is not caught by the compiler.
    virtual void getCorridorBoundaries(float minLength, float maxDistance,
                                       KaironCallback<std::vector<core::Line>> callback) = 0;
    virtual void lidarExtrinsicCalibrationStart(KaironCallback<void> callback) = 0;
    // Ends the pair begun by lidarExtrinsicCalibrationStart, and is the one of the two whose
    // callback delivers calibration data.
    virtual void lidarExtrinsicCalibrationDone(KaironCallback<features::system_resource::LidarExtrinsicCalibrationData> callback) = 0;
    virtual void getMappingStatus(KaironCallback<service::AuxiliaryMappingStatus> callback) = 0;
    virtual void setMappingStatus(service::AuxiliaryMappingStatus status, KaironCallback<bool> callback) = 0;
    virtual void makeObservation(const core::TimedPose& pose, KaironCallback<void> callback) = 0;
    virtual void makeKeyFrameObservation(const core::KeyFramePose& pose, KaironCallback<void> callback) = 0;
    // Takes a whole batch of pose pairs but answers with one bool, so a failure does not tell
    // which pair caused it.
    virtual void updatePose(const std::vector<PosePair>& poses, KaironCallback<bool> callback) = 0;
    virtual void updateKeyFramePose(const core::KeyFramePoses& poses, KaironCallback<bool> callback) = 0;
    virtual void queryLocalization(KaironCallback<std::vector<core::WeightedPose>> callback) = 0;
    virtual void getAuxiliaryLocationInfo(KaironCallback<service::AuxiliaryLocationInfo> callback) = 0;
    virtual void getAuxiliaryEvents(KaironCallback<std::vector<service::AuxiliaryEventInfo>> callback) = 0;
    virtual void updateRobotFloorStatus(const features::location_provider::RobotFloorStatus& status,
                                        KaironCallback<bool> callback) = 0;
    // May deliver an empty optional, while updateRobotFloorStatus always needs a status: a value
    // read here cannot be written back without testing it first.
    virtual void getRobotFloorStatus(KaironCallback<boost::optional<features::location_provider::RobotFloorStatus>> callback) = 0;
    virtual void getDepthCameraFeatures(KaironCallback<std::vector<message::depth_camera::DepthCamImageFeature>> callback) = 0;
    virtual void getDepthCameraInfos(KaironCallback<std::map<std::string,
                                     message::depth_camera::DepthCameraInfo>> callback) = 0;
    virtual void setDepthCameraExtrinsics(const DepthCameraExtrinsics& extrinsics,
                                          KaironCallback<bool> callback) = 0;
    // Delivers no MoveActionInfo, so there is no action id for getActionStatus or cancelAction.
    // getManualRelocalizationStatus and abortManualRelocalization take their place.
    virtual void recoverLocalizationByManual(const RectangleF& area,
                                             const features::motion_planner::RecoverLocalizationOptions& options,
                                             KaironCallback<void> callback) = 0;
    // Uses the same ActionStatus type as ordinary actions but no id, so it can describe only the
    // manual relocalization as such.
    virtual void getManualRelocalizationStatus(KaironCallback<core::ActionStatus> callback) = 0;
    virtual void abortManualRelocalization(KaironCallback<void> callback) = 0;
};

} // namespace vemo::robot_platforms::detail
