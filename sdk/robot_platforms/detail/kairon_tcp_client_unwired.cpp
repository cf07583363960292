// Placeholders of the operations whose requests a later command group builds:
// each refuses with std::logic_error before anything is sent.
#include "robot_platforms/detail/kairon_tcp_client.h"

namespace vemo::robot_platforms::detail {

// Gives a body to a large part of KaironTcpClient's callback-based interface while these
// operations have no request to send. Each method hands its own name to refuseUnwired, so control
// leaves by an exception on the calling thread, with the callback not invoked and the arguments
// not read. The methods share no state through these bodies, and no order of calls changes the
// outcome. A caller has to catch around the call itself, because no error code arrives through the
// callback. An operation that gets a real body must lose its definition here, since two
// definitions of one member break the build.
void KaironTcpClient::getActionStage(ActionId, KaironCallback<std::string>)
{ refuseUnwired(__func__); }
// __func__ is the bare function name, here "getRemainingPath", without class or parameter types.
// It has to be written in each body: inside a shared wrapper it would give the wrapper's name
// instead.
void KaironTcpClient::getRemainingPath(ActionId, KaironCallback<features::motion_planner::Path>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getRemainingMilestones(ActionId, KaironCallback<features::motion_planner::Path>)
{ refuseUnwired(__func__); }
// A refusal is not an empty reason. The callback does not run, so code that blocks until it fires
// must also handle the exception, or it waits forever.
void KaironTcpClient::getActionReason(ActionId, KaironCallback<std::string>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getActionRuntime(ActionId, KaironCallback<int>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getSweepTimeById(ActionId, KaironCallback<int>)
{ refuseUnwired(__func__); }
// The result type belongs to the signature: float here, int in getSweepTimeById. A definition
// whose callback type differs from the one the class declares matches no member and does not
// compile.
void KaironTcpClient::getSweepAreaById(ActionId, KaironCallback<float>)
{ refuseUnwired(__func__); }
void KaironTcpClient::sweepSpot(const Location&, KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
// The points and options are taken by reference and left unread, so an empty list is refused in
// the same way as a full one. No argument check comes first.
void KaironTcpClient::moveTo(const PointList&, const features::motion_planner::MoveOptions&,
                             KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::moveBy(const core::Direction&, const features::motion_planner::MoveOptions&,
                             KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
// Takes a bare float where rotate takes a core::Rotation. The value is not range-checked, so 0, a
// negative angle and NaN all end in the same refusal.
void KaironTcpClient::moveByTheta(float, const features::motion_planner::MoveOptions&,
                                  KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::rotateTo(const core::Rotation&, const features::motion_planner::RotateActionOptions&,
                               KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
// Has the same parameter types as rotateTo, so the compiler cannot notice a call to the wrong one.
// The name handed on does tell them apart: "rotate" against "rotateTo".
void KaironTcpClient::rotate(const core::Rotation&, const features::motion_planner::RotateActionOptions&,
                             KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getElevatorIdList(KaironCallback<std::vector<std::string>>)
{ refuseUnwired(__func__); }
// The door enum arrives by value and is not checked here. A body that switches on it has to cope
// with values outside its enumerators, which a cast can produce.
void KaironTcpClient::getElevatorSchedulingPoses(const std::string&, features::motion_planner::ElevatorDoor,
                                                 KaironCallback<std::vector<Pose>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getPoseRelationToElevator(const std::string&,
                                                features::motion_planner::PoseToElevatorCalcFlag,
                                                KaironCallback<features::motion_planner::PositionalRelationToElevator>)
{ refuseUnwired(__func__); }
// A caller that enters and then leaves an elevator stops at this first call: the exception skips
// the statements after it unless it is caught in between.
void KaironTcpClient::enterElevator(const std::string&, const features::motion_planner::EnterElevatorActionOptions&,
                                    KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::leaveElevator(const std::string&, const Location&,
                                    const features::motion_planner::LeaveElevatorActionOptions&,
                                    KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
// The answer would be a bool passed to the callback. Refusal stays distinct from false, because
// false needs the callback to run and here it does not.
void KaironTcpClient::searchElevatorPath(const std::string&, int, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::checkOccupied(const Pose&, int, KaironCallback<bool>)
{ refuseUnwired(__func__); }
// Shares its first two parameter types with recoverLocalizationByManual, but this callback carries
// a MoveActionInfo and the other carries nothing. One handler therefore cannot simply be moved
// from one method to the other.
void KaironTcpClient::recoverLocalization(const RectangleF&,
                                          const features::motion_planner::RecoverLocalizationOptions&,
                                          KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::recoverLocalizationByDock(KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::velocityControl(features::motion_planner::VelocityControlFlag,
                                      KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
// No cancel request goes out, so a caller must not take the exception as a sign that the action
// has ended.
void KaironTcpClient::cancelAction(ActionId, KaironCallback<void>)
{ refuseUnwired(__func__); }
// Nothing remembers an earlier refusal, so each poll throws anew. A loop that swallows the
// exception and tries again gets no status, however long it runs.
void KaironTcpClient::getActionStatus(ActionId, KaironCallback<core::ActionStatus>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getCurrentAction(KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::searchPath(const Location&, int, KaironCallback<features::motion_planner::Path>)
{ refuseUnwired(__func__); }
// The two locations have the same type and no names here, so swapped arguments compile. A body
// that names them must keep the order in which callers pass them.
void KaironTcpClient::searchPathByRemote(const Location&, const Location&,
                                         const features::motion_planner::RemotePathFinderResource&,
                                         KaironCallback<features::motion_planner::RemotePathFinderResult>)
{ refuseUnwired(__func__); }
void KaironTcpClient::cancelRemotePathFinder(KaironCallback<bool>)
{ refuseUnwired(__func__); }
// true and false are refused alike. In particular, passing false sends nothing that would disable
// movement, so the caller must treat the exception as "state unchanged by this call".
void KaironTcpClient::setMovementEnable(bool, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getMovementEnable(KaironCallback<bool>)
{ refuseUnwired(__func__); }
// KaironCallback<void> has no value to carry, so success would show only in the callback having
// run. After the exception, the caller must not record the action as paused.
void KaironTcpClient::pauseAction(ActionId, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::resumeAction(ActionId, KaironCallback<void>)
{ refuseUnwired(__func__); }
// The three floats share one type and are unnamed, so the compiler accepts them in any order.
// Naming them in a real body fixes a meaning that existing callers already rely on.
void KaironTcpClient::setVelocity(ActionId, float, float, float, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::enumSupportedMotionStrategies(KaironCallback<std::vector<std::string>>)
{ refuseUnwired(__func__); }
// The pose may be an empty boost::optional. Nothing dereferences it here, but a body that reads it
// must test it first, as an empty optional has no value to read.
void KaironTcpClient::moveToTag(const core::VisualTagPose&, const boost::optional<Pose>&,
                                KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::backupAfterMoveToTag(const features::motion_planner::BackFromTagOptions&,
                                           KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
// Either optional location can be empty on its own, which gives four combinations: both set, first
// only, second only, neither. A body that reads them has to handle each, along with an empty point
// list.
void KaironTcpClient::doTaskDispatch(const boost::optional<Location>&, const PointList&,
                                     const boost::optional<Location>&, KaironCallback<std::vector<Location>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::setNeighborRobots(const std::vector<message::schedule::NeighborRobotInfo>&,
                                        KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getSystemResource(KaironCallback<objects::SystemResourceInfo>)
{ refuseUnwired(__func__); }
// No number is delivered on refusal. A caller that presets a variable to 0 and fills it in the
// callback still sees 0 afterwards, which is not a battery reading.
void KaironTcpClient::getBatteryPercentage(KaironCallback<int>)
{ refuseUnwired(__func__); }
// As with the other bool queries, an exception is not the answer false. Code that maps it to "not
// charging" would invent a state that was not read from the robot.
void KaironTcpClient::getBatteryIsCharging(KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getDcIsConnected(KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getPowerStatus(KaironCallback<features::system_resource::PowerStatus>)
{ refuseUnwired(__func__); }
void KaironTcpClient::wakeUp(KaironCallback<void>)
{ refuseUnwired(__func__); }
// Refused on the calling thread, so a caller that releases its own resources in expectation of
// hibernation should do so after this call returns, not before it.
void KaironTcpClient::hibernate(KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getBoardTemperature(KaironCallback<int>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getKdkVersion(KaironCallback<objects::KaironKdkVersionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getLaserScan(KaironCallback<features::system_resource::LaserScan>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getDeviceInfo(KaironCallback<features::system_resource::DeviceInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getImuThreshTestData(KaironCallback<core::ImuTreshTestData>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getImuRawData(KaironCallback<core::IMURawADCData>)
{ refuseUnwired(__func__); }
void KaironTcpClient::restartModule(features::system_resource::RestartMode, KaironCallback<bool>)
{ refuseUnwired(__func__); }
// Pairs with stopCalibration, which is refused too. Cleanup code that calls stopCalibration from a
// destructor needs its own catch, because an exception leaving a destructor ends the program by
// default.
void KaironTcpClient::startCalibration(features::system_resource::CalibrationType, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::stopCalibration(KaironCallback<void>)
{ refuseUnwired(__func__); }
// Both strings have the same type, so exchanging them compiles without a warning. They are not
// compared, trimmed or tested for emptiness before the refusal.
void KaironTcpClient::setSystemParameter(const std::string&, const std::string&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getSystemParameter(const std::string&, KaironCallback<std::string>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getRobotHealth(KaironCallback<features::system_resource::BaseHealthInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::clearRobotHealth(int, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::configNetwork(features::system_resource::NetworkMode, const StringMap&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getNetworkStatus(KaironCallback<features::system_resource::NetworkStatus>)
{ refuseUnwired(__func__); }
// The callback would supply a uint32_t. As it does not run, this call yields no value that could
// be passed to refreshHeartbeat or stopHeartbeat.
void KaironTcpClient::startHeartbeat(int, KaironCallback<uint32_t>)
{ refuseUnwired(__func__); }
// The number is not looked up anywhere, so a known and an unknown one are refused alike. The
// exception says nothing about whether a heartbeat exists.
void KaironTcpClient::refreshHeartbeat(uint32_t, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::stopHeartbeat(uint32_t, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::syncTime(KaironCallback<Json::Value>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getBinaryConfig(KaironCallback<std::string>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getRobotConfig(KaironCallback<std::string>)
{ refuseUnwired(__func__); }
// The JSON is bound by reference and this body neither copies nor logs it. What it hands on is the
// method name alone, so configuration content stays with the caller.
void KaironTcpClient::updateBinaryConfig(const Json::Value&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::updateRobotConfig(const Json::Value&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::setPrivateConfig(const features::system_resource::KaironPrivateConfig&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
// The callback takes the same KaironPrivateConfig type that setPrivateConfig accepts. Code that
// reads, changes and writes it back stops at the read, so no partly filled object reaches the
// write.
void KaironTcpClient::getPrivateConfig(features::system_resource::PrivateConfigType,
                                       KaironCallback<features::system_resource::KaironPrivateConfig>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getRobotFeaturesInfo(KaironCallback<std::string>)
{ refuseUnwired(__func__); }
void KaironTcpClient::sendInternalEvent(const features::InternalEventMessage&, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getOperationAuditLogs(KaironCallback<std::vector<features::system_resource::OperationAuditLog>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::sendAndRecvUserDefinedCbusMessage(const robot_platforms::objects::RequestUserDefinedObject&,
                                                        KaironCallback<robot_platforms::objects::ResponseUserDefinedObject>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getRectangleAreas(features::artifact_provider::ArtifactUsage,
                                        KaironCallback<std::vector<features::artifact_provider::RectangleArea>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::addRectangleArea(features::artifact_provider::ArtifactUsage,
                                       const features::artifact_provider::RectangleArea&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
// Identical in signature to addRectangleArea. When either gets a body copied from the other, the
// compiler will not notice a request that still names the wrong operation.
void KaironTcpClient::editRectangleArea(features::artifact_provider::ArtifactUsage,
                                        const features::artifact_provider::RectangleArea&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::addRectangleAreas(features::artifact_provider::ArtifactUsage,
                                        const std::vector<features::artifact_provider::RectangleArea>&,
                                        KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::removeRectangleAreaByIds(features::artifact_provider::ArtifactUsage,
                                               const std::vector<uint32_t>&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
// Code that replaces a set by clearing it and then adding the new areas fails here, at the first
// step, so its add is not reached unless the exception is caught.
void KaironTcpClient::clearRectangleAreas(features::artifact_provider::ArtifactUsage, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getLines(features::artifact_provider::ArtifactUsage, KaironCallback<std::vector<core::Line>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::addLine(features::artifact_provider::ArtifactUsage, const core::Line&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::addLines(features::artifact_provider::ArtifactUsage, const std::vector<core::Line>&,
                               KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::removeLineById(features::artifact_provider::ArtifactUsage, uint32_t, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::clearLines(features::artifact_provider::ArtifactUsage, KaironCallback<bool>)
{ refuseUnwired(__func__); }
// addLine takes exactly the same parameters, so only the name separates the two. __func__ follows
// a rename of the method by itself, where a string literal would have to be edited too.
void KaironTcpClient::moveLine(features::artifact_provider::ArtifactUsage, const core::Line&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::moveLines(features::artifact_provider::ArtifactUsage, const std::vector<core::Line>&,
                                KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getMapDiscrepancyMonitorAreas(KaironCallback<std::vector<RectangleF>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::addMapDiscrepancyMonitorArea(const RectangleF&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::addMapDiscrepancyMonitorAreas(const std::vector<RectangleF>&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
// Takes whole rectangles, while removeRectangleAreaByIds takes uint32_t ids. A body has to decide
// how rectangles are matched, as exact comparison of float values can miss ones that were
// recomputed.
void KaironTcpClient::removeMapDiscrepancyMonitorAreas(const std::vector<RectangleF>&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::clearMapDiscrepancyMonitorAreas(KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getPois(KaironCallback<std::map<std::string, core::PoseEntry>>)
{ refuseUnwired(__func__); }
// The map is left unread, so passing an empty one does not act as clearPois. A key can occur once
// only in a std::map, so duplicate names cannot arrive here.
void KaironTcpClient::setPois(const std::map<std::string, core::PoseEntry>&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::addPoiOnCurrentPose(const std::string&, const StringMap&, KaironCallback<core::PoseEntry>)
{ refuseUnwired(__func__); }
void KaironTcpClient::addPoi(const core::PoseEntry&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::editPoi(const core::PoseEntry&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
// The result is a pair of a string and an entry, with no optional around it. The type itself has
// no form for "not found", so a body has to report that through the callback's error.
void KaironTcpClient::queryPoi(const std::string&, KaironCallback<std::pair<std::string, core::PoseEntry>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::queryClosestPoi(const Pose&, KaironCallback<std::pair<std::string, core::PoseEntry>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::erasePoi(const std::string&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::clearPois(KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::adjustPois(KaironCallback<bool>)
{ refuseUnwired(__func__); }
// Here "no tag" can be expressed, as an empty optional given to the callback. A refusal is a third
// outcome and must not be folded into the empty one.
void KaironTcpClient::getTagPose(KaironCallback<boost::optional<core::VisualTagPose>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::searchAttainableTarget(const Location&, const Location&, float, KaironCallback<Location>)
{ refuseUnwired(__func__); }
void KaironTcpClient::startSweep(KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::backHome(KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::backHomeWithOptions(const features::motion_planner::GoHomeOptions&,
                                          KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getImpactSensors(KaironCallback<std::vector<features::impact_sensor::ImpactSensorInfo>>)
{ refuseUnwired(__func__); }
// Results are a map keyed by int32_t, whereas getImpactSensorValuesById fills a vector. Code that
// uses both needs two callbacks, and the vector form brings no keys of its own.
void KaironTcpClient::getImpactSensorValues(KaironCallback<std::map<int32_t,
                                            features::impact_sensor::ImpactSensorValue>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getImpactSensorValuesById(const std::vector<int32_t>&,
                                                KaironCallback<std::vector<features::impact_sensor::ImpactSensorValue>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getImpactSensorValue(int, KaironCallback<features::impact_sensor::ImpactSensorValue>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getFirmwareInfo(KaironCallback<objects::UpdateInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::startFirmwareUpdate(KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getFirmwareProgress(KaironCallback<objects::UpdateProgress>)
{ refuseUnwired(__func__); }
// The command string is not part of the refusal, which gets "sendDiagnosisCommand" whatever the
// command was. A caller that tries several commands has to log which one it passed.
void KaironTcpClient::sendDiagnosisCommand(const std::string&, const Json::Value&, KaironCallback<Json::Value>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getRobotTrack(int, KaironCallback<features::motion_planner::Path>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getSweepArea(KaironCallback<float>)
{ refuseUnwired(__func__); }
void KaironTcpClient::startRegionSweep(const features::SweepMotionOptions&, KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::insertRegions(const std::vector<features::Region>&, KaironCallback<void>)
{ refuseUnwired(__func__); }
// An empty id list is not a harmless no-op: {} throws just as {1, 2} does. Callers that may have
// nothing to remove can skip the call.
void KaironTcpClient::removeRegions(const std::vector<uint32_t>&, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::updateRegions(const std::vector<features::Region>&, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getRegions(KaironCallback<std::vector<features::Region>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getSweepingRegions(KaironCallback<std::vector<features::Region>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::startFollowPathSweep(const features::motion_planner::Path&,
                                           KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::startFollowPathsSweep(const std::vector<PointList>&, KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getPaintedSweepPath(KaironCallback<features::motion_planner::Path>)
{ refuseUnwired(__func__); }
// Differs from getPaintedSweepPath by one letter, but its callback takes a vector of paths instead
// of one path. A mistyped name therefore tends to show up as a callback type mismatch.
void KaironTcpClient::getPaintedSweepPaths(KaironCallback<std::vector<features::motion_planner::Path>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::voiceRespond(KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getStatistics(features::statistics_provider::StatisticsOption, KaironCallback<Json::Value>)
{ refuseUnwired(__func__); }
// The bytes are bound by reference and not copied. A body that sends them after returning must
// take its own copy, because the caller may destroy the vector as soon as the call ends.
void KaironTcpClient::startFwUpgrade(const std::vector<uint8_t>&, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::publishSensorData(const std::string&, const std::string&, const Json::Value&,
                                        KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getDisabledSensorsMaskData(KaironCallback<std::vector<core::DisabledSensorMaskData>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::setSensorsMaskCtrlData(const std::vector<core::SensorMaskCtrlData>&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getSensorsBriefInfo(KaironCallback<std::vector<core::SensorBriefInfo>>)
{ refuseUnwired(__func__); }
// Sends no shutdown request, so a caller must not go on to cut power or close the session as if
// one had been accepted.
void KaironTcpClient::shutdownNavcore(const core::NavcoreShutdownParam&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::sendCustomerLogCommand(const std::string&, const Json::Value&, KaironCallback<Json::Value>)
{ refuseUnwired(__func__); }
void KaironTcpClient::beginLidarAutoTweak(KaironCallback<core::LidarAutoTweakRequestResult>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getLidarAutoTweakStatus(KaironCallback<core::LidarAutoTweakStatus>)
{ refuseUnwired(__func__); }
void KaironTcpClient::acceptLidarTweakResult(KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::resetLidarTweakResult(KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::cancelLidarTweak(KaironCallback<void>)
{ refuseUnwired(__func__); }
// No bytes are delivered on refusal, not even an empty vector, so a display that redraws from the
// callback keeps its previous picture.
void KaironTcpClient::getCameraImage(core::CameraType, KaironCallback<std::vector<uint8_t>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getDynamicObstacleDistance(KaironCallback<float>)
{ refuseUnwired(__func__); }
// Neither float is checked for sign, order or NaN. Both being the same type, a swapped pair
// compiles, so a body has to validate what it depends on.
void KaironTcpClient::getCorridorBoundaries(float, float, KaironCallback<std::vector<core::Line>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::lidarExtrinsicCalibrationStart(KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::lidarExtrinsicCalibrationDone(KaironCallback<features::system_resource::LidarExtrinsicCalibrationData>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getMappingStatus(KaironCallback<service::AuxiliaryMappingStatus>)
{ refuseUnwired(__func__); }
void KaironTcpClient::setMappingStatus(service::AuxiliaryMappingStatus, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::makeObservation(const core::TimedPose&, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::makeKeyFrameObservation(const core::KeyFramePose&, KaironCallback<void>)
{ refuseUnwired(__func__); }
// Takes many pose pairs but would answer with one bool. A body has to settle what false means when
// some of the pairs were applied and others were not.
void KaironTcpClient::updatePose(const std::vector<PosePair>&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::updateKeyFramePose(const core::KeyFramePoses&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::queryLocalization(KaironCallback<std::vector<core::WeightedPose>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getAuxiliaryLocationInfo(KaironCallback<service::AuxiliaryLocationInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getAuxiliaryEvents(KaironCallback<std::vector<service::AuxiliaryEventInfo>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getDepthCameraFeatures(KaironCallback<std::vector<message::depth_camera::DepthCamImageFeature>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getDepthCameraInfos(KaironCallback<std::map<std::string,
                                          message::depth_camera::DepthCameraInfo>>)
{ refuseUnwired(__func__); }
// The argument is left unread, so extrinsics are not validated here and the exception says nothing
// about whether they were acceptable.
void KaironTcpClient::setDepthCameraExtrinsics(const DepthCameraExtrinsics&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::recoverLocalizationByManual(const RectangleF&,
                                                  const features::motion_planner::RecoverLocalizationOptions&,
                                                  KaironCallback<void>)
{ refuseUnwired(__func__); }
// Takes no ActionId, unlike getActionStatus, although both report a core::ActionStatus. Nothing in
// the call says which relocalization is meant, so a body cannot separate two of them by argument.
void KaironTcpClient::getManualRelocalizationStatus(KaironCallback<core::ActionStatus>)
{ refuseUnwired(__func__); }
void KaironTcpClient::abortManualRelocalization(KaironCallback<void>)
{ refuseUnwired(__func__); }

} // namespace vemo::robot_platforms::detail
