/*
 * Registers fixed replies for command words that have no model behind them. Two variadic lambdas
 * do the work: one answers with a default and notes the word, the other answers with an error. The
 * heartbeat has a handler of its own, whose only data is the start time it captured. The returned
 * set names just the defaulted words, so a caller can tell them from the heartbeat and the
 * refusals.
 */
#include "support/simulated_robot/simulated_defaults.h"

#include "support/simulated_robot/row_value_codecs.h"
#include "support/simulated_robot/simulated_replies.h"

#include "robot_platforms/detail/kairon_action_commands.h"
#include "robot_platforms/detail/kairon_auxiliary_commands.h"
#include "robot_platforms/detail/kairon_location_commands.h"
#include "robot_platforms/detail/kairon_poi_commands.h"
#include "robot_platforms/detail/kairon_sensor_commands.h"
#include "robot_platforms/detail/kairon_sweep_commands.h"
#include "robot_platforms/detail/kairon_system_resource_commands.h"

#include <chrono>
#include <set>
#include <string>

namespace pilotdeck::test {
namespace {

namespace action_rows = vemo::robot_platforms::detail::action_commands;
namespace auxiliary_rows = vemo::robot_platforms::detail::auxiliary_commands;
namespace location_rows = vemo::robot_platforms::detail::location_commands;
namespace poi_rows = vemo::robot_platforms::detail::poi_commands;
namespace sensor_rows = vemo::robot_platforms::detail::sensor_commands;
namespace sweep_rows = vemo::robot_platforms::detail::sweep_commands;
namespace system_rows = vemo::robot_platforms::detail::system_resource_commands;

// Enough for a client that asks for the robot's time or keeps a session.
void answerHeartbeat(FakeRobot& robot)
{
    // Taken once at registration and copied into the handler, so timestamps count from then: a
    // request 1.5 seconds later gets 1500. The steady clock doesn't run backwards when the system
    // time is changed, but the value is no date.
    const auto started = std::chrono::steady_clock::now();
    answer(robot, system_rows::startHeartbeat.word, [started](const Json::Value& args) {
        const std::string operation = args["operation"].asString();
        // The same number answers each start, as no sessions are tracked and none can expire.
        if (operation == "start")
            return Json::Value(1u);
        if (operation == "synctime") {
            Json::Value time(Json::objectValue);
            // The cast picks one definite Json::Value constructor, whatever integer type the
            // duration's count has on the platform.
            time["timestamp"] = static_cast<Json::UInt64>(
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                    .count());
            return time;
        }
        // A missing operation, or one other than the two above, is simply acknowledged.
        return done();
    });
}

} // namespace

std::set<std::string> answerStatelessWords(FakeRobot& robot)
{
    std::set<std::string> canned;
    // The rows may differ in type, as each carries its own result type, so they are expanded as a
    // parameter pack instead of being looped over. Registering and noting happen in the same call,
    // which keeps the set in step with the answers: a row added to a list below gets both.
    const auto defaults = [&robot, &canned](const auto&... rows) {
        (answerWithDefault(robot, rows), ...);
        (canned.insert(rows.word), ...);
    };
    defaults(action_rows::getActionStage, action_rows::getActionReason, action_rows::getActionRuntime, action_rows::getSweepTimeById,
             action_rows::getSweepAreaById, action_rows::getElevatorIdList, action_rows::getElevatorSchedulingPoses,
             action_rows::getPoseRelationToElevator, action_rows::searchElevatorPath, action_rows::checkOccupied,
             action_rows::recoverLocalizationByDock, action_rows::searchPath, action_rows::searchPathByRemote,
             action_rows::cancelRemotePathFinder, action_rows::pauseAction, action_rows::resumeAction,
             action_rows::backupAfterMoveToTag, action_rows::doTaskDispatch, action_rows::setNeighborRobots);
    // The split into calls follows the row namespaces and has no other effect, since each call
    // adds to the same set.
    defaults(location_rows::getAuxLocation, location_rows::getAuxLocalizationStatus, location_rows::publishAuxiliaryPose,
             location_rows::getImuInRobotCoordinate, location_rows::updateRobotFloorStatus, location_rows::getRobotFloorStatus);
    defaults(system_rows::wakeUp, system_rows::hibernate, system_rows::getImuThreshTestData, system_rows::getImuRawData,
             system_rows::restartModule, system_rows::configNetwork, system_rows::getNetworkStatus,
             system_rows::sendInternalEvent, system_rows::sendAndRecvUserDefinedCbusMessage, system_rows::voiceRespond);
    defaults(sensor_rows::getFirmwareInfo, sensor_rows::getFirmwareProgress, sensor_rows::publishSensorData,
             sensor_rows::shutdownNavcore, sensor_rows::getDynamicObstacleDistance);
    defaults(sweep_rows::getSweepArea, sweep_rows::insertRegions, sweep_rows::removeRegions, sweep_rows::updateRegions,
             sweep_rows::getRegions, sweep_rows::getSweepingRegions, sweep_rows::startFollowPathsSweep,
             sweep_rows::getPaintedSweepPath, sweep_rows::getPaintedSweepPaths);
    defaults(poi_rows::searchAttainableTarget);
    defaults(auxiliary_rows::getCorridorBoundaries, auxiliary_rows::makeObservation, auxiliary_rows::makeKeyFrameObservation,
             auxiliary_rows::updatePose, auxiliary_rows::updateKeyFramePose, auxiliary_rows::queryLocalization,
             auxiliary_rows::getAuxiliaryLocationInfo, auxiliary_rows::getAuxiliaryEvents, auxiliary_rows::getDepthCameraFeatures,
             auxiliary_rows::getDepthCameraInfos, auxiliary_rows::setDepthCameraExtrinsics,
             auxiliary_rows::recoverLocalizationByManual, auxiliary_rows::getManualRelocalizationStatus,
             auxiliary_rows::abortManualRelocalization);
    // Registered apart because its reply depends on the request; its word is deliberately absent
    // from the returned set.
    answerHeartbeat(robot);

    const auto refused = [&robot](const auto&... rows) { (answerWithError(robot, rows), ...); };
    // These words must not move to the defaults above: a default reply could be read as success,
    // and a client would then wait for a calibration or update that isn't running. Their words
    // aren't noted in the set either.
    refused(sensor_rows::startFirmwareUpdate, sensor_rows::startFwUpgrade, sensor_rows::getCameraImage, poi_rows::getTagPose,
            system_rows::startCalibration, system_rows::stopCalibration, auxiliary_rows::beginLidarAutoTweak,
            auxiliary_rows::getLidarAutoTweakStatus, auxiliary_rows::acceptLidarTweakResult,
            auxiliary_rows::resetLidarTweakResult, auxiliary_rows::cancelLidarTweak,
            auxiliary_rows::lidarExtrinsicCalibrationStart, auxiliary_rows::lidarExtrinsicCalibrationDone);
    // Being a set, it holds a word once even when two rows share it, so its size can be smaller
    // than the number of rows listed.
    return canned;
}

} // namespace pilotdeck::test
