// Every word of the SDK's command rows sent to a simulated robot over a
// socket, its "args" built and its reply decoded by the word's own row, so each
// reply is the shape the SDK's client reads; and each word held to what it is
// expected to do: keep its effect, get a canned default (only words nothing in
// the program sends) or be refused for hardware the simulation lacks.
#include "support/simulated_robot/row_value_codecs.h"
#include "support/simulated_robot/simulated_health.h"
#include "support/simulated_robot/simulated_robot.h"

#include "features/motion_planner/path.h"
#include "features/sweep_motion_options.h"
#include "robot_platforms/detail/kairon_action_commands.h"
#include "robot_platforms/detail/kairon_artifact_commands.h"
#include "robot_platforms/detail/kairon_auxiliary_commands.h"
#include "robot_platforms/detail/kairon_command_args.h"
#include "robot_platforms/detail/kairon_location_commands.h"
#include "robot_platforms/detail/kairon_poi_commands.h"
#include "robot_platforms/detail/kairon_reply_decoder.h"
#include "robot_platforms/detail/kairon_sensor_commands.h"
#include "robot_platforms/detail/kairon_sweep_commands.h"
#include "robot_platforms/detail/kairon_system_resource_commands.h"
#include "system/util/diagnosis/command_records.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace pilotdeck::test {
namespace {

namespace detail = vemo::robot_platforms::detail;
namespace action_rows = detail::action_commands;
namespace artifact_rows = detail::artifact_commands;
namespace auxiliary_rows = detail::auxiliary_commands;
namespace location_rows = detail::location_commands;
namespace poi_rows = detail::poi_commands;
namespace sensor_rows = detail::sensor_commands;
namespace sweep_rows = detail::sweep_commands;
namespace system_rows = detail::system_resource_commands;
namespace lp = vemo::features::location_provider;
using boost::asio::ip::tcp;
using vemo::features::artifact_provider::ArtifactUsage;
using vemo::features::artifact_provider::RectangleArea;

// An upper bound for one request, not a fixed wait: run_for returns once the read's handler has
// run and no work is left, so a prompt reply costs far less than ten seconds.
const std::chrono::seconds replyDeadline(10);

// One request at a time on a plain connection, as the command protocol frames it.
class CommandLink {
public:
    explicit CommandLink(uint16_t port) : socket_(io_)
    {
        // Connects synchronously with the overload that throws on failure, so a robot that isn't
        // listening ends the test here instead of showing up later as a row of missing replies.
        socket_.connect(tcp::endpoint(boost::asio::ip::address_v4::loopback(), port));
    }

    // The reply's "result"; null when none came before the deadline.
    Json::Value ask(const char* word, const Json::Value& args)
    {
        // The envelope around a row's arguments. Ids count up from 1 on this connection; the
        // reply's own id is not compared, since with one request in flight the next message read
        // is taken as the answer.
        Json::Value request(Json::objectValue);
        request["args"] = args;
        request["command"] = word;
        request["request_id"] = ++lastId_;
        // FastWriter escapes carriage returns and newlines inside strings, so the blank line that
        // ends a message can't appear within the JSON text and cut it short.
        boost::asio::write(socket_, boost::asio::buffer(Json::FastWriter().write(request) + "\r\n\r\n"));
        bool replied = false;
        // Read asynchronously because a blocking read_until has no deadline. The handler writes to
        // the local `replied` by reference, so it must have run, or been cancelled and drained,
        // before this method returns.
        boost::asio::async_read_until(socket_, boost::asio::dynamic_buffer(received_), "\r\n\r\n",
                                      [&](const boost::system::error_code& error, std::size_t) { replied = !error; });
        // An io_context that ran out of work in an earlier call stays stopped, and run_for would
        // return at once without reading anything. restart() clears that state before the wait.
        io_.restart();
        io_.run_for(replyDeadline);
        if (!replied) {
            // The pending read still refers to `replied` and `received_`. Cancelling it and
            // running the context again lets its handler finish with an error while both are
            // alive; returning without this would leave a handler pointing at a dead local.
            socket_.cancel();
            io_.restart();
            io_.run();
            return Json::Value();
        }
        // read_until may take in bytes beyond the delimiter, so the message is cut at the first
        // blank line, and only that message and its four delimiter characters are erased. Whatever
        // follows stays in the buffer for the next read.
        const std::size_t end = received_.find("\r\n\r\n");
        Json::Value reply;
        Json::Reader().parse(received_.substr(0, end), reply, false);
        received_.erase(0, end + 4);
        // A reply that has no "result" gives null here, the same value as a timeout, and outcomeOf
        // reports both as "no reply".
        return reply["result"];
    }

private:
    // Declared before the socket, which is built from it: members are constructed in this order
    // and destroyed in reverse, so the context outlives the socket.
    boost::asio::io_context io_;
    tcp::socket socket_;
    std::string received_;
    uint32_t lastId_ = 0;
};

// Puts a parameter type where the compiler can't deduce from it. In TableProbe::ask the pack A
// then comes from the row alone and the arguments convert to it, so a string literal or a plain 3
// can be passed without conflicting with the row's declared types.
template <typename T>
struct Given {
    using type = T;
};

// What each word's reply was: "result", the robot's error word, "no reply" or
// "undecodable".
class TableProbe {
public:
    // Started faulty, so clearing its health error has an error to clear.
    TableProbe() : robot_(0, "SIM-TABLE", SimulatedRobot::steadyClock(), true), link_(robot_.port()) {}

    // Sends one row: its argument descriptions and the given values become the "args" object, and
    // the row's result type R judges the reply. Outcomes are keyed by word, so asking a word again
    // replaces its earlier outcome: getMapData is asked twice and the second answer is the one
    // kept. The raw result is returned for callers that need an id from it.
    template <typename R, typename... A>
    Json::Value ask(const detail::KaironCommand<R(A...)>& row, const typename Given<A>::type&... args)
    {
        const Json::Value result = link_.ask(row.word, detail::buildArgs(row.args, detail::KaironCodec::Command, args...));
        outcomes_[row.word] = outcomeOf<R>(result);
        return result;
    }

    // Value-initialises each parameter the row declares, so numbers go out as 0, flags as false
    // and strings or lists as empty. It suits words that answer without meaningful input; the
    // others are asked with explicit arguments.
    template <typename R, typename... A>
    Json::Value askWithDefaults(const detail::KaironCommand<R(A...)>& row)
    {
        return ask(row, A{}...);
    }

    // Both words of a line row: the wall word with the wall usage, the line word with the track usage.
    template <typename Row>
    void askLineRow(const Row& row)
    {
        // The line command is passed along just for its type, from which askForUsage deduces the
        // result and the remaining parameters. The word that goes out is the one forUsage picks
        // for the usage.
        askForUsage(row, row.line, ArtifactUsage::VirtualWall);
        askForUsage(row, row.line, ArtifactUsage::VirtualTrack);
    }

    // Turns a raw result into the row's value for use in a later request. The decoder's verdict is
    // not returned, since ask has already recorded it as the word's outcome; callers have to cope
    // with a value that was left at its default.
    template <typename R>
    static R decoded(const Json::Value& result)
    {
        R value{};
        detail::decodeReply(result, value);
        return value;
    }

    const std::map<std::string, std::string>& outcomes() const { return outcomes_; }
    const std::set<std::string>& cannedWords() const { return robot_.cannedWords(); }

private:
    // Separates the leading ArtifactUsage from the other parameters, because the usage has to be
    // real while the rest may be value-initialised. The same usage selects the word and is sent as
    // its first argument.
    template <typename Row, typename R, typename... Rest>
    void askForUsage(const Row& row, const detail::KaironCommand<R(ArtifactUsage, Rest...)>&, ArtifactUsage usage)
    {
        ask(row.forUsage(usage), usage, Rest{}...);
    }

    // Sorts a reply into one outcome, and the order matters: a missing reply first, then the
    // robot's error word, and decoding last, so that an error object is never judged as a badly
    // shaped value.
    template <typename R>
    static std::string outcomeOf(const Json::Value& result)
    {
        if (result.isNull())
            return "no reply";
        // A failure comes back as an object carrying "codestr", and its text becomes the outcome.
        // A refused word therefore reads "operation_fail", which the table test compares
        // literally.
        if (result.isObject() && result.isMember("codestr"))
            return result["codestr"].asString();
        // A row returning void has no value to declare or decode, so the branch must be dropped at
        // compile time. For such a row, a reply that is neither null nor an error counts as
        // "result".
        if constexpr (!std::is_void_v<R>) {
            R value{};
            if (!detail::decodeReply(result, value))
                return "undecodable";
        }
        return "result";
    }

    // Must stay ahead of the link, whose constructor asks the robot for its port. Destruction runs
    // in reverse, so the connection closes before the robot goes away.
    SimulatedRobot robot_;
    CommandLink link_;
    std::map<std::string, std::string> outcomes_;
};

// Asks the action rows on a robot that keeps its state between requests, so the order is part of
// the test: the velocity action has to be started before it can be steered, queried and cancelled
// by id.
void askActionRows(TableProbe& probe)
{
    probe.askWithDefaults(action_rows::getRemainingPath);
    probe.askWithDefaults(action_rows::getRemainingMilestones);
    probe.askWithDefaults(action_rows::getActionStage);
    probe.askWithDefaults(action_rows::getActionReason);
    probe.askWithDefaults(action_rows::getActionRuntime);
    probe.askWithDefaults(action_rows::getSweepTimeById);
    probe.askWithDefaults(action_rows::getSweepAreaById);
    probe.askWithDefaults(action_rows::sweepSpot);
    probe.askWithDefaults(action_rows::moveTo);
    probe.askWithDefaults(action_rows::moveBy);
    probe.askWithDefaults(action_rows::moveByTheta);
    probe.askWithDefaults(action_rows::rotateTo);
    probe.askWithDefaults(action_rows::rotate);
    probe.askWithDefaults(action_rows::getElevatorIdList);
    probe.askWithDefaults(action_rows::getElevatorSchedulingPoses);
    probe.askWithDefaults(action_rows::getPoseRelationToElevator);
    probe.askWithDefaults(action_rows::enterElevator);
    probe.askWithDefaults(action_rows::leaveElevator);
    probe.askWithDefaults(action_rows::searchElevatorPath);
    probe.askWithDefaults(action_rows::checkOccupied);
    probe.askWithDefaults(action_rows::recoverLocalization);
    probe.askWithDefaults(action_rows::recoverLocalizationByDock);
    // The reply describes the action that was started, and its "id" feeds the three requests that
    // name it. Were the reply null, the id would read as 0 and those requests would go out with
    // that id.
    const Json::Value velocity = probe.askWithDefaults(action_rows::velocityControl);
    probe.ask(action_rows::setVelocity, velocity["id"].asUInt(), 0.2f, 0.0f, 0.1f);
    probe.ask(action_rows::getActionStatus, velocity["id"].asUInt());
    probe.askWithDefaults(action_rows::getCurrentAction);
    // Comes after setVelocity and getActionStatus, which both need the action while it is still
    // running.
    probe.ask(action_rows::cancelAction, velocity["id"].asUInt());
    probe.askWithDefaults(action_rows::searchPath);
    probe.askWithDefaults(action_rows::searchPathByRemote);
    probe.askWithDefaults(action_rows::cancelRemotePathFinder);
    // Passed explicitly because a value-initialised flag would be false and would ask the robot to
    // disable movement.
    probe.ask(action_rows::setMovementEnable, true);
    probe.askWithDefaults(action_rows::getMovementEnable);
    probe.askWithDefaults(action_rows::pauseAction);
    probe.askWithDefaults(action_rows::resumeAction);
    probe.askWithDefaults(action_rows::enumSupportedMotionStrategies);
    probe.askWithDefaults(action_rows::moveToTag);
    probe.askWithDefaults(action_rows::backupAfterMoveToTag);
    probe.askWithDefaults(action_rows::doTaskDispatch);
    probe.askWithDefaults(action_rows::setNeighborRobots);
}

// Areas, lines and monitor areas each go through reading, adding, changing or removing, and
// clearing. The five rows asked through askLineRow carry two words, so they make ten requests;
// moveLine and moveLines are plain rows with one word and are asked once.
void askArtifactRows(TableProbe& probe)
{
    probe.askWithDefaults(artifact_rows::getRectangleAreas);
    probe.askWithDefaults(artifact_rows::addRectangleArea);
    probe.askWithDefaults(artifact_rows::editRectangleArea);
    probe.askWithDefaults(artifact_rows::addRectangleAreas);
    probe.askWithDefaults(artifact_rows::removeRectangleAreaByIds);
    probe.askWithDefaults(artifact_rows::clearRectangleAreas);
    probe.askLineRow(artifact_rows::getLines);
    probe.askLineRow(artifact_rows::addLine);
    probe.askLineRow(artifact_rows::addLines);
    probe.askLineRow(artifact_rows::removeLineById);
    probe.askLineRow(artifact_rows::clearLines);
    probe.askWithDefaults(artifact_rows::moveLine);
    probe.askWithDefaults(artifact_rows::moveLines);
    probe.askWithDefaults(artifact_rows::getMapDiscrepancyMonitorAreas);
    probe.askWithDefaults(artifact_rows::addMapDiscrepancyMonitorArea);
    probe.askWithDefaults(artifact_rows::addMapDiscrepancyMonitorAreas);
    probe.askWithDefaults(artifact_rows::removeMapDiscrepancyMonitorAreas);
    probe.askWithDefaults(artifact_rows::clearMapDiscrepancyMonitorAreas);
}

// Being refused is a valid answer here. The lidar tweak and extrinsic calibration words are listed
// in refusedWords and must come back as "operation_fail", while others in this group are held to a
// decodable result.
void askAuxiliaryRows(TableProbe& probe)
{
    probe.askWithDefaults(auxiliary_rows::beginLidarAutoTweak);
    probe.askWithDefaults(auxiliary_rows::getLidarAutoTweakStatus);
    probe.askWithDefaults(auxiliary_rows::acceptLidarTweakResult);
    probe.askWithDefaults(auxiliary_rows::resetLidarTweakResult);
    probe.askWithDefaults(auxiliary_rows::cancelLidarTweak);
    probe.askWithDefaults(auxiliary_rows::getCorridorBoundaries);
    probe.askWithDefaults(auxiliary_rows::lidarExtrinsicCalibrationStart);
    probe.askWithDefaults(auxiliary_rows::lidarExtrinsicCalibrationDone);
    probe.askWithDefaults(auxiliary_rows::getMappingStatus);
    probe.askWithDefaults(auxiliary_rows::setMappingStatus);
    probe.askWithDefaults(auxiliary_rows::makeObservation);
    probe.askWithDefaults(auxiliary_rows::makeKeyFrameObservation);
    probe.askWithDefaults(auxiliary_rows::updatePose);
    probe.askWithDefaults(auxiliary_rows::updateKeyFramePose);
    probe.askWithDefaults(auxiliary_rows::queryLocalization);
    probe.askWithDefaults(auxiliary_rows::getAuxiliaryLocationInfo);
    probe.askWithDefaults(auxiliary_rows::getAuxiliaryEvents);
    probe.askWithDefaults(auxiliary_rows::getDepthCameraFeatures);
    probe.askWithDefaults(auxiliary_rows::getDepthCameraInfos);
    probe.askWithDefaults(auxiliary_rows::setDepthCameraExtrinsics);
    probe.askWithDefaults(auxiliary_rows::recoverLocalizationByManual);
    probe.askWithDefaults(auxiliary_rows::getManualRelocalizationStatus);
    probe.askWithDefaults(auxiliary_rows::abortManualRelocalization);
}

void askLocationRows(TableProbe& probe)
{
    probe.askWithDefaults(location_rows::getMapData);
    // A second request for the same word with a different map type and kind. Its outcome
    // overwrites the first one's, so this is the variant the table test ends up judging.
    probe.ask(location_rows::getMapData, lp::MapType::RectangleArea, vemo::core::RectangleF(),
              lp::MapKind::RectangleArea);
    probe.askWithDefaults(location_rows::setMapData);
    probe.askWithDefaults(location_rows::setMapAndPose);
    probe.askWithDefaults(location_rows::getKnownArea);
    probe.askWithDefaults(location_rows::getMapKinds);
    probe.askWithDefaults(location_rows::getLocation);
    probe.askWithDefaults(location_rows::getPose);
    probe.askWithDefaults(location_rows::setPose);
    probe.askWithDefaults(location_rows::getMapLocalization);
    // Sent as true, because the value-initialised flag would switch localisation off for the
    // requests that follow.
    probe.ask(location_rows::setMapLocalization, true);
    probe.askWithDefaults(location_rows::getMapUpdate);
    probe.askWithDefaults(location_rows::setMapUpdate);
    probe.askWithDefaults(location_rows::getLoopClosure);
    probe.askWithDefaults(location_rows::setLoopClosure);
    probe.askWithDefaults(location_rows::getLocalizationQuality);
    probe.askWithDefaults(location_rows::getAuxLocation);
    probe.askWithDefaults(location_rows::getHomePose);
    probe.askWithDefaults(location_rows::setHomePose);
    probe.askWithDefaults(location_rows::getHomeDocks);
    probe.askWithDefaults(location_rows::setHomeDocks);
    probe.askWithDefaults(location_rows::addHomeDock);
    probe.askWithDefaults(location_rows::registerHomeDock);
    probe.askWithDefaults(location_rows::editHomeDock);
    probe.askWithDefaults(location_rows::eraseHomeDock);
    probe.askWithDefaults(location_rows::clearHomeDocks);
    probe.askWithDefaults(location_rows::getAuxLocalizationStatus);
    probe.askWithDefaults(location_rows::publishAuxiliaryPose);
    probe.askWithDefaults(location_rows::getImuInRobotCoordinate);
    probe.askWithDefaults(location_rows::updateRobotFloorStatus);
    probe.askWithDefaults(location_rows::getRobotFloorStatus);
    // Kept at the end, after the rows that read or replace the map, so none of them runs against a
    // map this group has just cleared.
    probe.askWithDefaults(location_rows::clearMap);
}

void askPoiRows(TableProbe& probe)
{
    probe.askWithDefaults(poi_rows::getPois);
    // Asked with actual text instead of the value-initialised argument, and ahead of setPois and
    // clearPois, which replace and empty the set it looks in.
    probe.ask(poi_rows::queryPoi, "Reception");
    probe.askWithDefaults(poi_rows::queryClosestPoi);
    probe.askWithDefaults(poi_rows::addPoiOnCurrentPose);
    probe.askWithDefaults(poi_rows::addPoi);
    probe.askWithDefaults(poi_rows::editPoi);
    probe.askWithDefaults(poi_rows::erasePoi);
    probe.askWithDefaults(poi_rows::adjustPois);
    probe.askWithDefaults(poi_rows::getTagPose);
    probe.askWithDefaults(poi_rows::searchAttainableTarget);
    probe.askWithDefaults(poi_rows::setPois);
    probe.askWithDefaults(poi_rows::clearPois);
}

void askSensorRows(TableProbe& probe)
{
    namespace records = vemo::system::util::diagnosis;
    probe.askWithDefaults(sensor_rows::getImpactSensors);
    probe.askWithDefaults(sensor_rows::getImpactSensorValues);
    // Two ids, so the reply has to carry values for a chosen subset; a value-initialised list
    // would name no sensor at all.
    probe.ask(sensor_rows::getImpactSensorValuesById, std::vector<int32_t>{1, 3});
    probe.ask(sensor_rows::getImpactSensorValue, 3);
    probe.askWithDefaults(sensor_rows::getFirmwareInfo);
    probe.askWithDefaults(sensor_rows::startFirmwareUpdate);
    probe.askWithDefaults(sensor_rows::getFirmwareProgress);
    // The payload is built by the SDK's own record type and its toJson, so the robot receives a
    // subscription in the shape the SDK writes and not one spelled out by hand here.
    probe.ask(sensor_rows::sendDiagnosisCommand, "topic/subscribe",
              records::toJson(records::SubscribeRequest{"maps/eyeshot_map", {}}));
    probe.askWithDefaults(sensor_rows::getStatistics);
    probe.askWithDefaults(sensor_rows::startFwUpgrade);
    probe.askWithDefaults(sensor_rows::publishSensorData);
    probe.askWithDefaults(sensor_rows::getDisabledSensorsMaskData);
    probe.askWithDefaults(sensor_rows::setSensorsMaskCtrlData);
    probe.askWithDefaults(sensor_rows::getSensorsBriefInfo);
    probe.askWithDefaults(sensor_rows::shutdownNavcore);
    probe.ask(sensor_rows::sendCustomerLogCommand, "log_data/status", Json::Value());
    probe.askWithDefaults(sensor_rows::getCameraImage);
    probe.askWithDefaults(sensor_rows::getDynamicObstacleDistance);
}

void askSweepRows(TableProbe& probe)
{
    // The sweeps need somewhere to sweep.
    probe.ask(artifact_rows::addRectangleArea, ArtifactUsage::CoverageArea,
              RectangleArea({-3, 0}, {-1, 0}, 0.5f, ArtifactUsage::CoverageArea));
    // Reads the areas back because the robot assigns the ids. The rectangle just added is 2 m
    // along x, from -3 to -1, and 1 m across, 0.5 m to either side of its centre line. Without a
    // coverage area the sweep requests below would be refused.
    const auto coverage = TableProbe::decoded<std::vector<RectangleArea>>(
        probe.ask(artifact_rows::getRectangleAreas, ArtifactUsage::CoverageArea));
    // An empty list gives 0 rather than reading front() of nothing. The region sweep is then asked
    // for an area that isn't there, and the failure shows under its own word in the table.
    const int32_t region = coverage.empty() ? 0 : static_cast<int32_t>(coverage.front().id);
    probe.askWithDefaults(sweep_rows::startSweep);
    probe.askWithDefaults(sweep_rows::backHome);
    probe.askWithDefaults(sweep_rows::backHomeWithOptions);
    probe.askWithDefaults(sweep_rows::getRobotTrack);
    probe.askWithDefaults(sweep_rows::getSweepArea);
    vemo::features::SweepMotionOptions regions;
    // A region sweep is told by id which areas to drive, so this needs the id the robot reported;
    // an id that no area has makes the request fail.
    regions.region_ids = {region};
    probe.ask(sweep_rows::startRegionSweep, regions);
    probe.askWithDefaults(sweep_rows::insertRegions);
    probe.askWithDefaults(sweep_rows::removeRegions);
    probe.askWithDefaults(sweep_rows::updateRegions);
    probe.askWithDefaults(sweep_rows::getRegions);
    probe.askWithDefaults(sweep_rows::getSweepingRegions);
    vemo::core::Location a, b;
    b.x = 1;
    probe.ask(sweep_rows::startFollowPathSweep, vemo::features::motion_planner::Path({a, b}));
    probe.askWithDefaults(sweep_rows::startFollowPathsSweep);
    probe.askWithDefaults(sweep_rows::getPaintedSweepPath);
    probe.askWithDefaults(sweep_rows::getPaintedSweepPaths);
}

void askSystemRows(TableProbe& probe)
{
    probe.askWithDefaults(system_rows::getSystemResource);
    probe.askWithDefaults(system_rows::getPowerStatus);
    probe.askWithDefaults(system_rows::wakeUp);
    probe.askWithDefaults(system_rows::hibernate);
    probe.askWithDefaults(system_rows::getKdkVersion);
    probe.askWithDefaults(system_rows::getLaserScan);
    probe.askWithDefaults(system_rows::getDeviceInfo);
    probe.askWithDefaults(system_rows::getImuThreshTestData);
    probe.askWithDefaults(system_rows::getImuRawData);
    probe.askWithDefaults(system_rows::restartModule);
    probe.askWithDefaults(system_rows::startCalibration);
    probe.askWithDefaults(system_rows::stopCalibration);
    // Set before it is read back, so the following getSystemParameter asks for a name the robot
    // has been given.
    probe.ask(system_rows::setSystemParameter, "robot_name", "SIM");
    probe.ask(system_rows::getSystemParameter, "robot_name");
    // Asked before clearRobotHealth, while the fault the probe starts with is still there, so the
    // health reply decoded here has an error entry in it.
    probe.askWithDefaults(system_rows::getRobotHealth);
    probe.ask(system_rows::clearRobotHealth, static_cast<int>(SimulatedHealth::faultCode));
    probe.askWithDefaults(system_rows::configNetwork);
    probe.askWithDefaults(system_rows::getNetworkStatus);
    // One word, four rows told apart by their "operation".
    const Json::Value token = probe.ask(system_rows::startHeartbeat, 5000);
    // The start request answers with a bare number, not an object, and that token identifies the
    // heartbeat in the refresh here and in the stop below. Stopping has to come last, since
    // afterwards there is no heartbeat left to refresh.
    probe.ask(system_rows::refreshHeartbeat, token.asUInt());
    probe.askWithDefaults(system_rows::syncTime);
    probe.ask(system_rows::stopHeartbeat, token.asUInt());
    probe.askWithDefaults(system_rows::getBinaryConfig);
    probe.askWithDefaults(system_rows::getRobotConfig);
    probe.askWithDefaults(system_rows::updateBinaryConfig);
    probe.askWithDefaults(system_rows::updateRobotConfig);
    probe.askWithDefaults(system_rows::setPrivateConfig);
    probe.askWithDefaults(system_rows::getPrivateConfig);
    probe.askWithDefaults(system_rows::getRobotFeaturesInfo);
    probe.askWithDefaults(system_rows::sendInternalEvent);
    probe.askWithDefaults(system_rows::getOperationAuditLogs);
    probe.askWithDefaults(system_rows::sendAndRecvUserDefinedCbusMessage);
    probe.askWithDefaults(system_rows::voiceRespond);
}

// Rows of the SDK's command tables, read from their headers: each row's name
// (its client call) and its words (a line row has a wall word beside its own).
struct SdkRow {
    // The name as C++ code writes it when calling the client, which is what the search of the
    // program's sources looks for. The words are what travels over the socket, and the two can be
    // spelled differently.
    std::string name;
    std::vector<std::string> words;
};

// A file that can't be opened yields an empty string and no error, so callers see it as a file
// without matches. That is why the table test first asserts that some rows were found.
std::string fileText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Reads the rows from the header text so that a word added to the SDK is noticed without anyone
// listing it here. Directory order is unspecified, so the order of the result is too; both tests
// gather what they need into sets.
std::vector<SdkRow> sdkRows()
{
    const std::filesystem::path tables = std::filesystem::path(PILOTDECK_SOURCE_DIR) / "sdk/robot_platforms/detail";
    // Group 1 marks a line row, 2 is the row's name, 4 its first word and 6 the first string
    // inside the nested braces. Excluding ';' and '{' between the angle brackets keeps a match
    // from running on into the next declaration. As an example, KaironLineCommand<T> n{"w", {"l"}}
    // gives the name n with the words w and l.
    const std::regex row(R"re(Kairon(Line)?Command<[^;{]*>\s+(\w+)\s*\{\s*(nullptr|"(\w+)"))re"
                         R"re((\s*,\s*\{\s*"(\w+)")?)re");
    std::vector<SdkRow> rows;
    for (const auto& entry : std::filesystem::directory_iterator(tables)) {
        const std::string file = entry.path().filename().string();
        // The suffix is 11 characters long, and the size check must come first because a shorter
        // name would make size() - 11 wrap around. So kairon_action_commands.h is read, while
        // kairon_command_args.h and kairon_reply_decoder.h are passed over.
        if (file.rfind("kairon_", 0) != 0 || file.size() < 11 || file.compare(file.size() - 11, 11, "_commands.h") != 0)
            continue;
        const std::string text = fileText(entry.path());
        for (std::sregex_iterator match(text.begin(), text.end(), row), end; match != end; ++match) {
            SdkRow found{(*match)[2], {}};
            if ((*match)[4].matched)
                found.words.push_back((*match)[4]);
            // A plain row can also have a string opening its nested braces, but there it isn't a
            // second word, so group 6 counts only when the type was a line row.
            if ((*match)[1].matched && (*match)[6].matched)
                found.words.push_back((*match)[6]);
            // A row with no word is the REST interface's alone.
            if (!found.words.empty())
                rows.push_back(found);
        }
    }
    return rows;
}

// The words a simulated robot answers with a default, each with why nothing in
// the program sends it.
const std::map<std::string, const char*>& cannedWords()
{
    static const char* const actionDetails = "the SDK's action objects ask it; no program action reads it";
    static const char* const elevators = "elevators, path search and fleet dispatch: no program action uses them";
    static const char* const auxiliary = "auxiliary localisation and floors: no program action uses them";
    static const char* const system = "power, modules, network, events, bus and voice: no program action uses them";
    static const char* const firmware = "firmware reports: the program has no firmware view";
    static const char* const sensorFeeds = "sensor publishing, navigation shutdown, obstacle distance: not sent";
    static const char* const regions = "sweep regions, painted paths and multi-path sweeps: the program sweeps areas";
    static const char* const localisationAids =
        "observations, key frames, corridors, depth cameras, manual relocalisation: no program action uses them";
    // The keys must match the SDK's headers letter for letter, unusual spellings such as
    // "serachattainabletarget" included, or the table test reports them as unknown. The reasons
    // play no part in any check; they are printed with the summary.
    static const std::map<std::string, const char*> words{
        {"actionstage", actionDetails}, {"getactionreason", actionDetails}, {"getruntime", actionDetails},
        {"getsweeptimebyid", actionDetails}, {"getsweepareabyid", actionDetails}, {"pauseaction", actionDetails},
        {"resumeaction", actionDetails},
        {"getelevatoridlist", elevators}, {"getelevatorschedulingposes", elevators},
        {"getposerelationtoelevator", elevators}, {"searchelevatorpath", elevators}, {"checkoccupied", elevators},
        {"recoverlocalizationbydock", elevators}, {"searchpath", elevators}, {"searchpathbyremote", elevators},
        {"cancelremotepathfinder", elevators}, {"backupaftermovetotag", elevators}, {"dotaskdispatch", elevators},
        {"setneighborrobots", elevators},
        {"getauxlocation", auxiliary}, {"getauxlocalizationstatus", auxiliary}, {"publishauxiliarypose", auxiliary},
        {"getimuinrobotcoordinate", auxiliary}, {"updaterobotfloorstatus", auxiliary},
        {"getrobotfloorstatus", auxiliary},
        {"wakeup", system}, {"hibernate", system}, {"getimuthreshtesth", system}, {"getimurawdata", system},
        {"restartmodule", system}, {"confignetwork", system}, {"getnetworkstatus", system},
        {"sendinternalevent", system}, {"sendandrecvuserdefinedcbusmessage", system}, {"voicerespond", system},
        {"getfirmwareinfo", firmware}, {"getfirmwareprogress", firmware},
        {"publishsensordata", sensorFeeds}, {"shutdownnavcore", sensorFeeds}, {"getdynamicobstacledistance", sensorFeeds},
        {"getsweeparea", regions}, {"insertregions", regions}, {"removeregions", regions}, {"updateregions", regions},
        {"getregions", regions}, {"getsweepingregions", regions}, {"startfollowpathssweep", regions},
        {"getpaintedsweeppath", regions}, {"getpaintedsweeppaths", regions}, {"serachattainabletarget", elevators},
        {"getcorridorboundaries", localisationAids}, {"makeobservation", localisationAids},
        {"makekeyframeobservation", localisationAids}, {"updatepose", localisationAids},
        {"updatekeyframepose", localisationAids}, {"querylocalization", localisationAids},
        {"getauxiliarylocationinfo", localisationAids}, {"getauxiliaryevents", localisationAids},
        {"getdepthcamerafeatures", localisationAids}, {"getdepthcamerainfos", localisationAids},
        {"setdepthcameraextrinsics", localisationAids}, {"recoverlocalizationbymanual", localisationAids},
        {"getmanualrelocalizaitonstatus", localisationAids}, {"abortmanualrelocalizaiton", localisationAids},
    };
    return words;
}

// Firmware updates, calibration, lidar tweaking and the cameras need hardware.
const std::set<std::string> refusedWords{
    "startfirmwareupdate", "startfwupgrade", "getcameraimage", "gettagpose", "startcalibration", "stopclabration",
    "beginlidarautotweak", "getlidarautotweakstatus", "acceptlidartweakresult", "resetlidartweakresult",
    "cancellidartweak", "lidarextrinsiccalibrationstart", "lidarextrinsiccalibrationdone"};

// Puts every group of rows to one robot, then compares three lists: the words in the SDK's
// headers, the words sent with their outcomes, and the canned and refused lists here. A new SDK
// word fails this test until a group asks it, and if the robot cans or refuses it, the matching
// list must name it as well.
TEST(SimulatedRobotTable, keeps_the_effect_of_every_word_it_does_not_can_or_refuse_for_missing_hardware)
{
    TableProbe probe;
    askActionRows(probe);
    askArtifactRows(probe);
    askAuxiliaryRows(probe);
    askLocationRows(probe);
    askPoiRows(probe);
    askSensorRows(probe);
    askSweepRows(probe);
    askSystemRows(probe);

    const std::vector<SdkRow> rows = sdkRows();
    // Stops at once, because without rows the checks below would say nothing about the robot and
    // would report each canned word as unknown, hiding the real cause: a wrong source folder.
    ASSERT_FALSE(rows.empty()) << "no rows read under " << PILOTDECK_SOURCE_DIR;
    std::set<std::string> words;
    for (const SdkRow& row : rows)
        words.insert(row.words.begin(), row.words.end());
    // The loop further down walks the headers' words, so a canned entry that matches none of them
    // would never be looked at there. This catches entries left behind when the SDK renames or
    // drops a word.
    for (const auto& [word, why] : cannedWords())
        EXPECT_EQ(words.count(word), 1u) << word << " is no word of the SDK's rows";

    const auto& outcomes = probe.outcomes();
    for (const std::string& word : words) {
        const auto outcome = outcomes.find(word);
        if (outcome == outcomes.end()) {
            // Recorded without ending the test, so one run lists all the words that were missed.
            // The continue is needed because there is no outcome to dereference.
            ADD_FAILURE() << word << " was never sent";
            continue;
        }
        // Compared in both directions: a word the robot cans without being listed here fails, and
        // so does a listed word that the robot has come to handle for real.
        const bool canned = cannedWords().count(word) != 0;
        EXPECT_EQ(probe.cannedWords().count(word) != 0, canned)
            << word << (canned ? " should be canned" : " should keep its effect, not a canned default");
        // Canned words are held to "result" as well, so their defaults must still decode as the
        // type their row declares. A refused word must give exactly "operation_fail"; no reply or
        // some other error doesn't pass for a refusal.
        EXPECT_EQ(outcome->second, refusedWords.count(word) != 0 ? "operation_fail" : "result") << word;
    }
    // The loop has shown that each header word was sent, so equal sizes leave no room for a word
    // that was sent but is not in the headers.
    EXPECT_EQ(outcomes.size(), words.size()) << "every word sent is one of the SDK's rows";
    // The kept count is what remains after both lists are taken away, which relies on no word
    // being in both. With 64 canned and 13 refused, a table of 200 words would print 123 kept.
    std::cout << words.size() << " words: " << words.size() - cannedWords().size() - refusedWords.size() << " kept, "
              << cannedWords().size() << " canned, " << refusedWords.size() << " refused; canned:\n";
    for (const auto& [word, why] : cannedWords())
        std::cout << "  " << word << ": " << why << "\n";
}

// The identifiers of every C++ file of the program and its plug-ins, by the
// file's path from the source folder.
std::map<std::string, std::set<std::string>> programIdentifiers()
{
    // Splits the sources into identifiers without parsing them, so a name counts wherever it
    // stands, in a comment or a string as much as in a call. Keying by path keeps reports in a
    // stable order.
    std::map<std::string, std::set<std::string>> files;
    for (const char* folder : {"app", "plugins"}) {
        const auto root = std::filesystem::path(PILOTDECK_SOURCE_DIR) / folder;
        // The iterator throws if the folder doesn't exist, so a moved "app" or "plugins" fails the
        // test instead of leaving it with nothing to search.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            std::set<std::string>& identifiers =
                files[std::filesystem::relative(entry.path(), PILOTDECK_SOURCE_DIR).string()];
            std::string identifier;
            // The added space ends the last identifier of a file that stops without a separator;
            // otherwise that name would be lost. Text such as "robot->pause()" gives "robot" and
            // "pause".
            for (const char c : fileText(entry.path()) + ' ') {
                // The cast matters for bytes outside ASCII: where char is signed they are
                // negative, and passing a negative value to isalnum is undefined.
                if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
                    identifier += c;
                    continue;
                }
                if (!identifier.empty())
                    identifiers.insert(identifier);
                identifier.clear();
            }
        }
    }
    return files;
}

// An operation of the SDK's own that sends a row's word for its caller, and,
// for a name common outside the SDK, what a file names when it holds the
// object the operation belongs to: the type, or the calls that give one.
struct Wrapper {
    const char* name;
    const char* row;
    // Empty when the operation's name is distinctive enough to count by itself. Otherwise a file
    // must also contain at least one of these names before the operation is counted.
    std::vector<const char*> heldThrough;
};

const std::vector<Wrapper>& wrappers()
{
    // Names like pause and resume turn up in code that has nothing to do with the robot, so they
    // count only in a file that also mentions the sweep action type or one of the calls that start
    // a sweep.
    static const std::vector<const char*> sweep = {"SweepMoveAction", "startSweep", "startRegionSweep", "sweepSpot",
                                                   "startFollowPathSweep"};
    static const std::vector<Wrapper> all = {
        {"getStage", "getActionStage", {}},
        {"getReason", "getActionReason", {}},
        {"getRuntime", "getActionRuntime", {}},
        {"pause", "pauseAction", sweep},
        {"resume", "resumeAction", sweep},
        {"publishObstacleMap", "publishSensorData", {}},
        {"publishDepthCameraScan", "publishSensorData", {}},
    };
    return all;
}

// Where the program or a plug-in names one of the client operations, or one
// of the SDK's operations that reach them.
std::vector<std::string> callsOf(const std::set<std::string>& rows)
{
    // Looks for each row's own name and for the wrappers that lead to it, and reports the file
    // with what was found. A file using both would give entries like "app/x.cpp: pauseAction" and
    // "app/x.cpp: pause (pauseAction)".
    std::vector<std::string> found;
    for (const auto& [file, names] : programIdentifiers()) {
        // The lambda below uses this set, and C++17 doesn't allow a lambda to capture a structured
        // binding, hence an ordinary reference to it.
        const std::set<std::string>& identifiers = names;
        for (const std::string& row : rows)
            if (identifiers.count(row) != 0)
                found.push_back(file + ": " + row);
        for (const Wrapper& wrapper : wrappers()) {
            // The empty case needs its own test because any_of over an empty range is false, which
            // would rule out the wrappers that need no further evidence.
            const bool holds = wrapper.heldThrough.empty() ||
                               std::any_of(wrapper.heldThrough.begin(), wrapper.heldThrough.end(),
                                           [&](const char* name) { return identifiers.count(name) != 0; });
            if (rows.count(wrapper.row) != 0 && holds && identifiers.count(wrapper.name) != 0)
                found.push_back(file + ": " + wrapper.name + " (" + wrapper.row + ")");
        }
    }
    return found;
}

// Translates the canned words into row names, confirms that the wrapper list still agrees with the
// SDK's sources, and then requires that no file of the program or its plug-ins names any of them.
// When program code starts using such an operation, the robot must learn to keep its effect and
// the word must leave the canned list.
TEST(SimulatedRobotTable, cans_no_word_the_program_or_a_plug_in_sends)
{
    std::set<std::string> cannedRows;
    for (const SdkRow& row : sdkRows()) {
        for (const std::string& word : row.words) {
            // One canned word is enough to include a line row, since its name in the program could
            // stand for either of its words.
            if (cannedWords().count(word) != 0)
                cannedRows.insert(row.name);
        }
    }
    ASSERT_FALSE(cannedRows.empty());
    // Each wrapper is the SDK's, and sends a canned row.
    for (const Wrapper& wrapper : wrappers()) {
        // callsOf skips a wrapper whose row isn't in the set it is given, so a wrong row name here
        // would silently switch that wrapper's search off.
        EXPECT_EQ(cannedRows.count(wrapper.row), 1u) << wrapper.name << ": " << wrapper.row << " is no canned row";
        // Accepts the two ways a body can reach the row: by a pointer to the client's member, as
        // in &KaironAsyncClient::pauseAction, or by a direct call, as in pauseAction(. The word
        // boundaries keep longer names that merely contain the row's name from matching.
        const std::regex called("&KaironAsyncClient::" + std::string(wrapper.row) + "\\b|\\b" + wrapper.row + "\\(");
        // Its definition, whose body holds no braces of its own.
        const std::regex defined("::" + std::string(wrapper.name) + "\\([^)]*\\)[^{;]*\\{([^}]*)\\}");
        bool sends = false;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PILOTDECK_SOURCE_DIR) /
                                                                        "sdk/robot_platforms/detail")) {
            const std::string text = fileText(entry.path());
            // Group 1 is the text between the definition's braces, so the row has to appear inside
            // the wrapper's own body and not just somewhere in the file. One sending definition is
            // enough, whichever file or overload it is in.
            for (std::sregex_iterator match(text.begin(), text.end(), defined), end; match != end; ++match)
                sends = sends || std::regex_search((*match)[1].str(), called);
        }
        EXPECT_TRUE(sends) << wrapper.name << " sends no " << wrapper.row;
    }
    // Compared with an empty list instead of being tested for emptiness, so that a failure prints
    // each file and operation found.
    EXPECT_EQ(callsOf(cannedRows), std::vector<std::string>{});
}

} // namespace
} // namespace pilotdeck::test
