// The operations of the robot client written once over the command rows: each
// one sends its row with its arguments and callback, and the concrete client
// supplies how a row is sent (the TCP client its word and "args", the REST
// client its route, the test double a script). Operations may be called from
// any thread; where callbacks run is the concrete client's.
#pragma once

#include "robot_platforms/detail/kairon_async_client.h"
#include "robot_platforms/detail/kairon_command.h"

namespace vemo::robot_platforms::detail {

// Turns calls of many different signatures into one virtual function. An operation passes its row,
// callback and arguments to the sendRow template, which takes the result and argument types from
// the row, builds a typed call as a local variable and gives it to send as a plain KaironRowCall.
// The concrete client implements send, and can give the call to answerUnsupported when its
// protocol has no request for the row. The call object ends when send returns, so a client that
// answers later must first take out what it needs. The class holds no data members, so it adds no
// shared state between operations.
class KaironRowCall;

// Keeps an argument out of template deduction, so the row alone fixes the types.
template <typename T>
struct KaironRowArg {
    using type = T;
};

// Still abstract, since send is pure virtual. A new operation needs a virtual in
// KaironAsyncClient, a declaration here, a row, and a body in a unit that includes
// kairon_row_client_calls.h: sendRow has no body in this header, so a unit without that include
// has nothing to instantiate and can fail at link time. KaironRowArg shields the arguments from
// deduction but not the callback, whose type must fit the row's result.
class KaironRowClient : public KaironAsyncClient {
public:
    // As with the other operations, the callback may run before this returns, because send is
    // allowed to answer at once on the calling thread. A caller that holds a non-recursive mutex
    // which its callback also locks would then deadlock.
    void getActionStage(ActionId id, KaironCallback<std::string> callback) override;
    // Here the area stands between type and kind, while getKnownArea and setMapData pass type and
    // kind side by side; keep the order of each signature when arguments are handed on.
    void getMapData(features::location_provider::MapType type, const RectangleF& area,
                    features::location_provider::MapKind kind,
                    KaironCallback<features::location_provider::Map> callback) override;
    // The map is taken by reference and the call built from it ends before this returns, so a
    // client that sends later has to encode or copy the map inside send.
    void setMapData(const features::location_provider::Map& map, features::location_provider::MapType type,
                    features::location_provider::MapKind kind, bool partially,
                    KaironCallback<bool> callback) override;
    // Pose and map travel in one row. Calling setPose and setMapData instead makes two sends, and
    // nothing in this class orders them or their answers, so the robot could be asked to use one
    // without the other.
    void setMapAndPose(const Pose& pose, const features::location_provider::Map& map,
                       features::location_provider::MapType type, features::location_provider::MapKind kind,
                       bool partially, KaironCallback<bool> callback) override;
    // The answer has the type that getMapData takes as its area, so a caller can read a whole
    // known map by passing the rectangle on with the same type and kind, from inside this callback
    // or after it.
    void getKnownArea(features::location_provider::MapType type, features::location_provider::MapKind kind,
                      KaironCallback<RectangleF> callback) override;
    void clearMap(features::location_provider::MapKind kind, KaironCallback<bool> callback) override;
    // An unsupported row answers with the default result, here an empty list. Look at the error
    // first, or that list reads as a robot without map kinds.
    void getMapKinds(KaironCallback<std::vector<features::location_provider::MapKind>> callback) override;
    void getLocation(KaironCallback<Location> callback) override;
    // Answers a plain Pose with no way to say "none", unlike getHomePose; a default pose that
    // comes with an error must not be used as a position.
    void getPose(KaironCallback<Pose> callback) override;
    void setPose(const Pose& pose, KaironCallback<bool> callback) override;
    void getMapLocalization(KaironCallback<bool> callback) override;
    // The bool argument is the wanted state, while the bool in the callback is the answer to the
    // request; they are not the same value. The state itself is read back with getMapLocalization.
    void setMapLocalization(bool enable, KaironCallback<bool> callback) override;
    void getMapUpdate(features::location_provider::MapKind kind, KaironCallback<bool> callback) override;
    // The switch belongs to one map kind, so the flag comes first and the kind second, and
    // getMapUpdate needs the same kind to read it back.
    void setMapUpdate(bool enable, features::location_provider::MapKind kind,
                      KaironCallback<bool> callback) override;
    void getLoopClosure(KaironCallback<bool> callback) override;
    void setLoopClosure(bool enable, KaironCallback<bool> callback) override;
    void getLocalizationQuality(KaironCallback<int> callback) override;
    void getAuxLocation(KaironCallback<features::location_provider::PointPDF> callback) override;
    // The optional lets an answer without a home pose differ from a pose at the origin. The
    // default result is empty too, so only the error tells an unsupported row from a missing home
    // pose.
    void getHomePose(KaironCallback<boost::optional<Pose>> callback) override;
    void setHomePose(const Pose& pose, KaironCallback<bool> callback) override;
    void getHomeDocks(KaironCallback<std::vector<core::PoseEntry>> callback) override;
    // Takes the same list type that getHomeDocks answers with. Reading, changing and setting the
    // list are separate calls without a lock between them, so a dock changed by someone else in
    // the meantime is not noticed here.
    void setHomeDocks(const std::vector<core::PoseEntry>& docks, KaironCallback<bool> callback) override;
    // Answers with an entry, not a bool as editHomeDock does, so a caller should go on with the
    // returned entry instead of assuming that it equals the one passed in.
    void addHomeDock(const core::PoseEntry& dock, KaironCallback<core::PoseEntry> callback) override;
    // Takes metadata but no pose, so the caller learns the dock's pose and id from the entry in
    // the answer.
    void registerHomeDock(const StringMap& metadata, KaironCallback<core::PoseEntry> callback) override;
    void editHomeDock(const core::PoseEntry& dock, KaironCallback<bool> callback) override;
    // Takes the id alone as a string, where editHomeDock needs the full entry.
    void eraseHomeDock(const std::string& id, KaironCallback<bool> callback) override;
    void clearHomeDocks(KaironCallback<bool> callback) override;
    void getAuxLocalizationStatus(features::location_provider::AuxLocalizationSource source,
                                  KaironCallback<features::location_provider::AuxLocalizationStatus> callback) override;
    void publishAuxiliaryPose(const std::string& source, const Pose& pose, KaironCallback<void> callback) override;
    void getRemainingPath(ActionId id, KaironCallback<features::motion_planner::Path> callback) override;
    void getRemainingMilestones(ActionId id, KaironCallback<features::motion_planner::Path> callback) override;
    void getActionReason(ActionId id, KaironCallback<std::string> callback) override;
    void getActionRuntime(ActionId id, KaironCallback<int> callback) override;
    // Asks about one action by its id; getSweepArea further down takes no id and so cannot be
    // pointed at a certain action.
    void getSweepTimeById(ActionId id, KaironCallback<int> callback) override;
    void getSweepAreaById(ActionId id, KaironCallback<float> callback) override;
    void sweepSpot(const Location& point, KaironCallback<objects::MoveActionInfo> callback) override;
    // The answer is a MoveActionInfo and not a final outcome; how the action fares is asked for
    // separately with getActionStatus, which takes an ActionId.
    void moveTo(const PointList& points, const features::motion_planner::MoveOptions& options,
                KaironCallback<objects::MoveActionInfo> callback) override;
    void moveBy(const core::Direction& direction, const features::motion_planner::MoveOptions& options,
                KaironCallback<objects::MoveActionInfo> callback) override;
    // The turn is a bare float, while moveBy takes a core::Direction; both share MoveOptions and
    // the callback type.
    void moveByTheta(float theta, const features::motion_planner::MoveOptions& options,
                     KaironCallback<objects::MoveActionInfo> callback) override;
    // Takes exactly the same types as rotate. A body that names the other operation's row may
    // still compile, so check the row name whenever one of the two is copied or edited.
    void rotateTo(const core::Rotation& rotation, const features::motion_planner::RotateActionOptions& options,
                  KaironCallback<objects::MoveActionInfo> callback) override;
    void rotate(const core::Rotation& rotation, const features::motion_planner::RotateActionOptions& options,
                KaironCallback<objects::MoveActionInfo> callback) override;
    void getElevatorIdList(KaironCallback<std::vector<std::string>> callback) override;
    // The elevator id is free text, of the same type that getElevatorIdList answers with, so the
    // entries of that list can be passed on unchanged.
    void getElevatorSchedulingPoses(const std::string& elevatorId, features::motion_planner::ElevatorDoor door,
                                    KaironCallback<std::vector<Pose>> callback) override;
    void getPoseRelationToElevator(const std::string& elevatorId,
                                   features::motion_planner::PoseToElevatorCalcFlag flag,
                                   KaironCallback<features::motion_planner::PositionalRelationToElevator> callback) override;
    void enterElevator(const std::string& elevatorId,
                       const features::motion_planner::EnterElevatorActionOptions& options,
                       KaironCallback<objects::MoveActionInfo> callback) override;
    // Needs a target location besides the elevator id, which enterElevator does not; the option
    // types of the two differ as well, so they cannot be exchanged.
    void leaveElevator(const std::string& elevatorId, const Location& target,
                       const features::motion_planner::LeaveElevatorActionOptions& options,
                       KaironCallback<objects::MoveActionInfo> callback) override;
    // Answers yes or no without a path; searchPath is the call that delivers a Path.
    void searchElevatorPath(const std::string& elevatorId, int timeout, KaironCallback<bool> callback) override;
    // The kinds are a plain int and not an enum, so the compiler accepts whatever number is
    // passed, including an unrelated count or id.
    void checkOccupied(const Pose& pose, int kinds, KaironCallback<bool> callback) override;
    // Runs as an action with a MoveActionInfo as its answer, whereas recoverLocalizationByManual
    // takes the same inputs, answers void and has its own status and abort calls.
    void recoverLocalization(const RectangleF& area,
                             const features::motion_planner::RecoverLocalizationOptions& options,
                             KaironCallback<objects::MoveActionInfo> callback) override;
    void recoverLocalizationByDock(KaironCallback<objects::MoveActionInfo> callback) override;
    void velocityControl(features::motion_planner::VelocityControlFlag flag,
                         KaironCallback<objects::MoveActionInfo> callback) override;
    // The void result says nothing about the state the action ends in; ask getActionStatus with
    // the same id. Cancel, pause and resume share one signature, so a swapped row among them may
    // pass the compiler.
    void cancelAction(ActionId id, KaironCallback<void> callback) override;
    void getActionStatus(ActionId id, KaironCallback<core::ActionStatus> callback) override;
    void getCurrentAction(KaironCallback<objects::MoveActionInfo> callback) override;
    void searchPath(const Location& target, int timeout,
                    KaironCallback<features::motion_planner::Path> callback) override;
    // Nothing in this signature gives the caller a handle for the search, which is why
    // cancelRemotePathFinder takes no id and cannot pick one of several searches.
    void searchPathByRemote(const Location& begin, const Location& end,
                            const features::motion_planner::RemotePathFinderResource& resource,
                            KaironCallback<features::motion_planner::RemotePathFinderResult> callback) override;
    void cancelRemotePathFinder(KaironCallback<bool> callback) override;
    void setMovementEnable(bool enable, KaironCallback<bool> callback) override;
    void getMovementEnable(KaironCallback<bool> callback) override;
    void pauseAction(ActionId id, KaironCallback<void> callback) override;
    void resumeAction(ActionId id, KaironCallback<void> callback) override;
    // Three floats in a row: the order is vx, vy, omega, and a swapped pair compiles without a
    // warning. With 0.5, 0, 0.1 the omega is 0.1; written as 0.5, 0.1, 0 the same numbers set vy
    // instead.
    void setVelocity(ActionId id, float vx, float vy, float omega, KaironCallback<void> callback) override;
    void enumSupportedMotionStrategies(KaironCallback<std::vector<std::string>> callback) override;
    // An empty optional means that the caller gives no pose relative to the tag, which is not the
    // same request as a default Pose. The row must keep the optional so that the difference
    // reaches send.
    void moveToTag(const core::VisualTagPose& tagPose, const boost::optional<Pose>& targetPoseToTag,
                   KaironCallback<objects::MoveActionInfo> callback) override;
    void backupAfterMoveToTag(const features::motion_planner::BackFromTagOptions& options,
                              KaironCallback<objects::MoveActionInfo> callback) override;
    // Start and end may each be left out on their own, and the points between are a list that may
    // be empty. The three must stay separate arguments: merged into one list, a missing start
    // could not be told from a missing end.
    void doTaskDispatch(const boost::optional<Location>& startpoint, const PointList& passpoints,
                        const boost::optional<Location>& endpoint,
                        KaironCallback<std::vector<Location>> callback) override;
    void setNeighborRobots(const std::vector<message::schedule::NeighborRobotInfo>& robots,
                           KaironCallback<void> callback) override;
    void getSystemResource(KaironCallback<objects::SystemResourceInfo> callback) override;
    void getBatteryPercentage(KaironCallback<int> callback) override;
    void getBatteryIsCharging(KaironCallback<bool> callback) override;
    void getDcIsConnected(KaironCallback<bool> callback) override;
    void getPowerStatus(KaironCallback<features::system_resource::PowerStatus> callback) override;
    void wakeUp(KaironCallback<void> callback) override;
    void hibernate(KaironCallback<void> callback) override;
    void getBoardTemperature(KaironCallback<int> callback) override;
    void getKdkVersion(KaironCallback<objects::KaironKdkVersionInfo> callback) override;
    void getLaserScan(KaironCallback<features::system_resource::LaserScan> callback) override;
    void getDeviceInfo(KaironCallback<features::system_resource::DeviceInfo> callback) override;
    void getImuThreshTestData(KaironCallback<core::ImuTreshTestData> callback) override;
    void getImuRawData(KaironCallback<core::IMURawADCData> callback) override;
    void restartModule(features::system_resource::RestartMode mode, KaironCallback<bool> callback) override;
    void startCalibration(features::system_resource::CalibrationType type, KaironCallback<void> callback) override;
    void stopCalibration(KaironCallback<void> callback) override;
    // Name and value are both strings, so swapping them compiles; the name comes first, as in
    // getSystemParameter.
    void setSystemParameter(const std::string& param, const std::string& value,
                            KaironCallback<bool> callback) override;
    void getSystemParameter(const std::string& param, KaironCallback<std::string> callback) override;
    void getRobotHealth(KaironCallback<features::system_resource::BaseHealthInfo> callback) override;
    void clearRobotHealth(int errorCode, KaironCallback<void> callback) override;
    void configNetwork(features::system_resource::NetworkMode mode, const StringMap& options,
                       KaironCallback<bool> callback) override;
    void getNetworkStatus(KaironCallback<features::system_resource::NetworkStatus> callback) override;
    // The token arrives in the callback, so refreshHeartbeat and stopHeartbeat can only be called
    // with it once that answer has come without an error. If the answer is token 12, both later
    // calls must pass 12.
    void startHeartbeat(int timeout, KaironCallback<uint32_t> callback) override;
    void refreshHeartbeat(uint32_t token, KaironCallback<void> callback) override;
    void stopHeartbeat(uint32_t token, KaironCallback<void> callback) override;
    // Takes no time from the caller, and the answer is raw JSON that the caller has to pick apart.
    void syncTime(KaironCallback<Json::Value> callback) override;
    void getBinaryConfig(KaironCallback<std::string> callback) override;
    void getRobotConfig(KaironCallback<std::string> callback) override;
    // Wants parsed JSON, while getBinaryConfig answers with a string, so a configuration that was
    // read must be parsed before it can be sent back. The same holds for updateRobotConfig and
    // getRobotConfig.
    void updateBinaryConfig(const Json::Value& config, KaironCallback<bool> callback) override;
    void updateRobotConfig(const Json::Value& config, KaironCallback<bool> callback) override;
    // The config has no separate type argument here, whereas getPrivateConfig must be told which
    // PrivateConfigType to fetch.
    void setPrivateConfig(const features::system_resource::KaironPrivateConfig& config,
                          KaironCallback<bool> callback) override;
    void getPrivateConfig(features::system_resource::PrivateConfigType type,
                          KaironCallback<features::system_resource::KaironPrivateConfig> callback) override;
    void getRobotFeaturesInfo(KaironCallback<std::string> callback) override;
    void sendInternalEvent(const features::InternalEventMessage& event, KaironCallback<void> callback) override;
    void getOperationAuditLogs(KaironCallback<std::vector<features::system_resource::OperationAuditLog>> callback) override;
    void sendAndRecvUserDefinedCbusMessage(const robot_platforms::objects::RequestUserDefinedObject& request,
                                           KaironCallback<robot_platforms::objects::ResponseUserDefinedObject> callback) override;
    void getImuInRobotCoordinate(KaironCallback<boost::optional<core::Imu>> callback) override;
    void getRectangleAreas(features::artifact_provider::ArtifactUsage usage,
                           KaironCallback<std::vector<features::artifact_provider::RectangleArea>> callback) override;
    // The usage is passed beside the area, not taken from it, so edits and removals must name the
    // usage under which the area was added.
    void addRectangleArea(features::artifact_provider::ArtifactUsage usage,
                          const features::artifact_provider::RectangleArea& area,
                          KaironCallback<bool> callback) override;
    void editRectangleArea(features::artifact_provider::ArtifactUsage usage,
                           const features::artifact_provider::RectangleArea& area,
                           KaironCallback<bool> callback) override;
    void addRectangleAreas(features::artifact_provider::ArtifactUsage usage,
                           const std::vector<features::artifact_provider::RectangleArea>& areas,
                           KaironCallback<bool> callback) override;
    // Removes several areas with one send. Ids 3 and 5 go as one list of two, while removeLineById
    // takes a single id, so two lines need two calls with two separate answers.
    void removeRectangleAreaByIds(features::artifact_provider::ArtifactUsage usage,
                                  const std::vector<uint32_t>& ids, KaironCallback<bool> callback) override;
    void clearRectangleAreas(features::artifact_provider::ArtifactUsage usage,
                             KaironCallback<bool> callback) override;
    void getLines(features::artifact_provider::ArtifactUsage usage,
                  KaironCallback<std::vector<core::Line>> callback) override;
    void addLine(features::artifact_provider::ArtifactUsage usage, const core::Line& line,
                 KaironCallback<bool> callback) override;
    void addLines(features::artifact_provider::ArtifactUsage usage, const std::vector<core::Line>& lines,
                  KaironCallback<bool> callback) override;
    void removeLineById(features::artifact_provider::ArtifactUsage usage, uint32_t id,
                        KaironCallback<bool> callback) override;
    void clearLines(features::artifact_provider::ArtifactUsage usage, KaironCallback<bool> callback) override;
    // Takes a usage and a whole line, with no offset or extra id, and has the same signature as
    // addLine; only the row tells the two requests apart.
    void moveLine(features::artifact_provider::ArtifactUsage usage, const core::Line& line,
                  KaironCallback<bool> callback) override;
    void moveLines(features::artifact_provider::ArtifactUsage usage, const std::vector<core::Line>& lines,
                   KaironCallback<bool> callback) override;
    void getMapDiscrepancyMonitorAreas(KaironCallback<std::vector<RectangleF>> callback) override;
    void addMapDiscrepancyMonitorArea(const RectangleF& area, KaironCallback<bool> callback) override;
    void addMapDiscrepancyMonitorAreas(const std::vector<RectangleF>& areas,
                                       KaironCallback<bool> callback) override;
    // These areas have neither ids nor a usage: they are named by the rectangles themselves, so a
    // caller must keep the rectangles, or read them back, to remove some of them.
    void removeMapDiscrepancyMonitorAreas(const std::vector<RectangleF>& areas,
                                          KaironCallback<bool> callback) override;
    void clearMapDiscrepancyMonitorAreas(KaironCallback<bool> callback) override;
    void getPois(KaironCallback<std::map<std::string, core::PoseEntry>> callback) override;
    // Takes the same map type that getPois answers with, so a caller can read, change and set it;
    // the two calls are not atomic together.
    void setPois(const std::map<std::string, core::PoseEntry>& pois, KaironCallback<bool> callback) override;
    // Carries a name and metadata but no pose, so the resulting pose is known only from the entry
    // in the answer. addPoi is the call for a pose that the caller already has.
    void addPoiOnCurrentPose(const std::string& name, const StringMap& metadata,
                             KaironCallback<core::PoseEntry> callback) override;
    void addPoi(const core::PoseEntry& poi, KaironCallback<bool> callback) override;
    void editPoi(const core::PoseEntry& poi, KaironCallback<bool> callback) override;
    // Answers with a string and an entry, the same pairing as one element of the getPois map. The
    // pair has no empty state, so a failed query shows in the error and not in the value.
    void queryPoi(const std::string& name, KaironCallback<std::pair<std::string,
                  core::PoseEntry>> callback) override;
    void queryClosestPoi(const Pose& pose, KaironCallback<std::pair<std::string,
                         core::PoseEntry>> callback) override;
    void erasePoi(const std::string& name, KaironCallback<bool> callback) override;
    void clearPois(KaironCallback<bool> callback) override;
    void adjustPois(KaironCallback<bool> callback) override;
    // An empty optional stands for no tag pose, so test it before reading, even when no error
    // came.
    void getTagPose(KaironCallback<boost::optional<core::VisualTagPose>> callback) override;
    void searchAttainableTarget(const Location& start, const Location& end, float distance,
                                KaironCallback<Location> callback) override;
    void startSweep(KaironCallback<objects::MoveActionInfo> callback) override;
    void backHome(KaironCallback<objects::MoveActionInfo> callback) override;
    void backHomeWithOptions(const features::motion_planner::GoHomeOptions& options,
                             KaironCallback<objects::MoveActionInfo> callback) override;
    void getImpactSensors(KaironCallback<std::vector<features::impact_sensor::ImpactSensorInfo>> callback) override;
    // Keyed by a 32-bit number, so a value can be looked up directly; the variant by ids answers
    // with a plain list that has no keys.
    void getImpactSensorValues(KaironCallback<std::map<int32_t,
                               features::impact_sensor::ImpactSensorValue>> callback) override;
    void getImpactSensorValuesById(const std::vector<int32_t>& sensors,
                                   KaironCallback<std::vector<features::impact_sensor::ImpactSensorValue>> callback) override;
    void getImpactSensorValue(int sensorId,
                              KaironCallback<features::impact_sensor::ImpactSensorValue> callback) override;
    void getFirmwareInfo(KaironCallback<objects::UpdateInfo> callback) override;
    // Takes no image and answers a bool; progress comes from getFirmwareProgress. startFwUpgrade
    // is a separate row that carries the image bytes itself.
    void startFirmwareUpdate(KaironCallback<bool> callback) override;
    void getFirmwareProgress(KaironCallback<objects::UpdateProgress> callback) override;
    void sendDiagnosisCommand(const std::string& command, const Json::Value& args,
                              KaironCallback<Json::Value> callback) override;
    void getRobotTrack(int count, KaironCallback<features::motion_planner::Path> callback) override;
    void getSweepArea(KaironCallback<float> callback) override;
    void startRegionSweep(const features::SweepMotionOptions& options,
                          KaironCallback<objects::MoveActionInfo> callback) override;
    void insertRegions(const std::vector<features::Region>& regions, KaironCallback<void> callback) override;
    void removeRegions(const std::vector<uint32_t>& ids, KaironCallback<void> callback) override;
    // Has the same signature as insertRegions, so the two differ by their row alone; removal takes
    // the ids instead of whole regions.
    void updateRegions(const std::vector<features::Region>& regions, KaironCallback<void> callback) override;
    void getRegions(KaironCallback<std::vector<features::Region>> callback) override;
    void getSweepingRegions(KaironCallback<std::vector<features::Region>> callback) override;
    void startFollowPathSweep(const features::motion_planner::Path& path,
                              KaironCallback<objects::MoveActionInfo> callback) override;
    // Takes a list of point lists, not a list of Path objects, so the result of
    // getPaintedSweepPaths cannot be passed in unchanged.
    void startFollowPathsSweep(const std::vector<PointList>& paths,
                               KaironCallback<objects::MoveActionInfo> callback) override;
    void getPaintedSweepPath(KaironCallback<features::motion_planner::Path> callback) override;
    void getPaintedSweepPaths(KaironCallback<std::vector<features::motion_planner::Path>> callback) override;
    void voiceRespond(KaironCallback<void> callback) override;
    void getStatistics(features::statistics_provider::StatisticsOption option,
                       KaironCallback<Json::Value> callback) override;
    void startFwUpgrade(const std::vector<uint8_t>& image, KaironCallback<void> callback) override;
    void publishSensorData(const std::string& topic, const std::string& datatype, const Json::Value& data,
                           KaironCallback<void> callback) override;
    void getDisabledSensorsMaskData(KaironCallback<std::vector<core::SensorMaskEntry>> callback) override;
    void setSensorsMaskCtrlData(const std::vector<core::SensorMaskCtrlData>& maskCtrlData,
                                KaironCallback<bool> callback) override;
    void getSensorsBriefInfo(KaironCallback<std::vector<core::SensorBriefInfo>> callback) override;
    void shutdownNavcore(const core::NavcoreShutdownParam& param, KaironCallback<bool> callback) override;
    void sendCustomerLogCommand(const std::string& command, const Json::Value& args,
                                KaironCallback<Json::Value> callback) override;
    // Answers the request alone; the state of the tweak is read with getLidarAutoTweakStatus.
    // Accept, reset and cancel take no handle, so they cannot name a particular run.
    void beginLidarAutoTweak(KaironCallback<core::LidarAutoTweakRequestResult> callback) override;
    void getLidarAutoTweakStatus(KaironCallback<core::LidarAutoTweakStatus> callback) override;
    void acceptLidarTweakResult(KaironCallback<bool> callback) override;
    void resetLidarTweakResult(KaironCallback<void> callback) override;
    void cancelLidarTweak(KaironCallback<void> callback) override;
    void getCameraImage(core::CameraType cameraType, KaironCallback<std::vector<uint8_t>> callback) override;
    void getDynamicObstacleDistance(KaironCallback<float> callback) override;
    // Two floats side by side: the minimum length comes first, then the maximum distance, and a
    // swap is not caught by the compiler.
    void getCorridorBoundaries(float minLength, float maxDistance,
                               KaironCallback<std::vector<core::Line>> callback) override;
    void lidarExtrinsicCalibrationStart(KaironCallback<void> callback) override;
    // The start call answers void, so the calibration data reaches the caller through this answer.
    void lidarExtrinsicCalibrationDone(KaironCallback<features::system_resource::LidarExtrinsicCalibrationData> callback) override;
    void getMappingStatus(KaironCallback<service::AuxiliaryMappingStatus> callback) override;
    void setMappingStatus(service::AuxiliaryMappingStatus status, KaironCallback<bool> callback) override;
    void makeObservation(const core::TimedPose& pose, KaironCallback<void> callback) override;
    void makeKeyFrameObservation(const core::KeyFramePose& pose, KaironCallback<void> callback) override;
    void updatePose(const std::vector<PosePair>& poses, KaironCallback<bool> callback) override;
    void updateKeyFramePose(const core::KeyFramePoses& poses, KaironCallback<bool> callback) override;
    void queryLocalization(KaironCallback<std::vector<core::WeightedPose>> callback) override;
    void getAuxiliaryLocationInfo(KaironCallback<service::AuxiliaryLocationInfo> callback) override;
    void getAuxiliaryEvents(KaironCallback<std::vector<service::AuxiliaryEventInfo>> callback) override;
    // Always sends a status, since the argument is not optional, while getRobotFloorStatus may
    // answer with none; a status once read as empty cannot be written back through this call.
    void updateRobotFloorStatus(const features::location_provider::RobotFloorStatus& status,
                                KaironCallback<bool> callback) override;
    void getRobotFloorStatus(KaironCallback<boost::optional<features::location_provider::RobotFloorStatus>> callback) override;
    void getDepthCameraFeatures(KaironCallback<std::vector<message::depth_camera::DepthCamImageFeature>> callback) override;
    void getDepthCameraInfos(KaironCallback<std::map<std::string,
                             message::depth_camera::DepthCameraInfo>> callback) override;
    void setDepthCameraExtrinsics(const DepthCameraExtrinsics& extrinsics, KaironCallback<bool> callback) override;
    void recoverLocalizationByManual(const RectangleF& area,
                                     const features::motion_planner::RecoverLocalizationOptions& options,
                                     KaironCallback<void> callback) override;
    // Takes no ActionId, because recoverLocalizationByManual answers void and gives the caller
    // none to keep.
    void getManualRelocalizationStatus(KaironCallback<core::ActionStatus> callback) override;
    void abortManualRelocalization(KaironCallback<void> callback) override;

protected:
    // Sends one call of a row, or answers it at once; must not call back into
    // the operation. Runs on the operation's calling thread.
    virtual void send(KaironRowCall& call) = 0;
    // The answer to a row that the concrete client's protocol has no request
    // for: "Unsupported Command" and the default result, on the calling thread.
    static void answerUnsupported(KaironRowCall& call);

    // The arguments are converted to the row's own types first.
    template <typename Result, typename... Args>
    void sendRow(const KaironCommand<Result(Args...)>& row, KaironCallback<Result> callback,
                 const typename KaironRowArg<Args>::type&... args);
};

} // namespace vemo::robot_platforms::detail
