/*
 * Serves made-up log lines, a local map of nearby walls and audit records to a robot client. Log
 * lines are not stored: the whole seconds on the robot's clock tell how many exist, and a line's
 * text and level are worked out from its number, so the subscription stream and the customer log
 * agree. A subscription remembers the last line it was given and moves on with each read, while
 * customer log reads name their own start and change nothing. The wall map is drawn afresh from
 * the room and the robot's pose on each read.
 */
#include "support/simulated_robot/simulated_logs.h"

#include "support/simulated_robot/simulated_replies.h"

#include "features/system_resource/operation_audit_log.h"
#include "robot_platforms/customer_log/customer_log_envelope.h"
#include "robot_platforms/customer_log/customer_log_records.h"
#include "robot_platforms/diagnosis/eyeshot_map_message.h"
#include "robot_platforms/diagnosis/log_message.h"
#include "robot_platforms/objects/eyeshot_map_desc.h"
#include "system/message/message.h"
#include "system/util/diagnosis/command_records.h"
#include "system/util/diagnosis/diagnosis_response.h"
#include "system/util/log_level.h"

#include "robot_platforms/detail/kairon_sensor_commands.h"
#include "robot_platforms/detail/kairon_system_resource_commands.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace pilotdeck::test {
namespace {

namespace records = vemo::system::util::diagnosis;
namespace diagnosis = vemo::robot_platforms::diagnosis;
namespace sr = vemo::features::system_resource;
using vemo::robot_platforms::ResultCode;

constexpr double eyeshotSide = 4;  // metres, centred on the robot
constexpr float eyeshotCell = 0.1f;
constexpr uint8_t lidarSeen = 0x01, sonarSeen = 0x10;
constexpr double sonarReach = 1.5;

sr::OperationAuditLog auditRecord(uint64_t timestamp, int32_t level, const char* source, const char* content)
{
    sr::OperationAuditLog record;
    record.timestamp = timestamp;
    record.peer_ip = "127.0.0.1";
    record.level = level;
    record.source = source;
    record.content = content;
    // The last digit of the timestamp becomes the last digit of the minute, so 1767603661 gives
    // 09:01:00. The rest of the text is fixed and does not follow the timestamp.
    record.timestampstr = "2026-01-05 09:0" + std::to_string(timestamp % 10) + ":00";
    return record;
}

// What the robot tells every few seconds, each at the level it logs it.
struct LoggedState {
    const char* text;
    int32_t level;
};
constexpr LoggedState loggedStates[] = {{"localised, quality 100", vemo::system::util::LOG_LEVEL_INFO},
                                        {"lap running", vemo::system::util::LOG_LEVEL_DEBUG},
                                        {"battery 80%", vemo::system::util::LOG_LEVEL_WARN},
                                        {"laser scan 360 rays", vemo::system::util::LOG_LEVEL_INFO}};

const LoggedState& loggedState(int64_t number)
{
    return loggedStates[static_cast<std::size_t>(number) % std::size(loggedStates)];
}

} // namespace

SimulatedLogs::SimulatedLogs(const SimulatedRoom& room, SimulatedMotion& motion, std::function<double()> seconds)
    : room_(room), motion_(motion), seconds_(std::move(seconds))
{
}

std::string SimulatedLogs::line(int64_t number)
{
    return "tick " + std::to_string(number) + ": " + loggedState(number).text;
}

int32_t SimulatedLogs::level(int64_t number)
{
    return loggedState(number).level;
}

int64_t SimulatedLogs::linesSoFar() const
{
    return static_cast<int64_t>(std::floor(seconds_()));
}

uint32_t SimulatedLogs::stamp() const
{
    // Milliseconds cut to their low 32 bits, so the stamp starts again from 0 after about 49.7
    // days. Going through 64 bits first keeps that wrap well defined, as converting a too large
    // double straight to 32 bits is not.
    return static_cast<uint32_t>(static_cast<uint64_t>(seconds_() * 1000) & 0xffffffffu);
}

void SimulatedLogs::serve(FakeRobot& robot)
{
    serveDiagnosis(robot);
    answer(robot, vemo::robot_platforms::detail::sensor_commands::sendCustomerLogCommand.word,
           [this](const Json::Value& args) { return customerLog(args["command"].asString(), args["args"]); });
    answer(robot, vemo::robot_platforms::detail::system_resource_commands::getOperationAuditLogs.word,
           [](const Json::Value&) {
               return resultOf(std::vector<sr::OperationAuditLog>{
                   auditRecord(1767603600, 3, "pilotdeck", "connected from the workstation"),
                   auditRecord(1767603661, 2, "motion", "move to Reception"),
                   auditRecord(1767603722, 1, "map", "map uploaded")});
           });
}

void SimulatedLogs::serveDiagnosis(FakeRobot& robot)
{
    diagnosis_ = std::make_unique<FakeDiagnosisService>(robot);
    // It runs for hours and is read ten times a second.
    diagnosis_->setRecording(false);
    diagnosis_->on("topic/subscribe", [this](const Json::Value& args) {
        const auto request = records::fromJson<records::SubscribeRequest>(args);
        // Ids count up from 1 and are not reused after an unsubscribe. The stream starts at the
        // present line, so a client gets what is logged after it subscribed and not the earlier
        // lines.
        subscriptions_[++lastSubscription_] = Subscription{request.topic, linesSoFar()};
        return records::makeDiagnosisSuccessResponse(
            records::toJson(records::SubscribeResponse{lastSubscription_}));
    });
    diagnosis_->on("subscription/read", [this](const Json::Value& args) {
        const auto request = records::fromJson<records::ReadRequest>(args);
        const auto found = subscriptions_.find(request.subscriptionId);
        if (found == subscriptions_.end())
            return records::makeDiagnosisErrorResponse("no such subscription", "not_found");
        return records::makeDiagnosisSuccessResponse(read(found->second));
    });
    diagnosis_->on("subscription/unsubscribe", [this](const Json::Value& args) {
        subscriptions_.erase(records::fromJson<records::UnsubscribeRequest>(args).subscriptionId);
        return records::makeDiagnosisSuccessResponse();
    });
    diagnosis_->onOther(FakeDiagnosisService::error("no such diagnosis command", "not_found"));
    // Resuming needs the service's sequence numbers, which this one does not keep.
    for (const char* command : {"topic/resumableSubscribe", "subscription/resumableRead", "subscription/resumableAck"})
        diagnosis_->on(command, FakeDiagnosisService::error("resumable subscriptions are not offered", "unsupported"));
}

Json::Value SimulatedLogs::read(Subscription& subscription)
{
    Json::Value messages(Json::arrayValue);
    if (subscription.topic == diagnosis::eyeshotMapTopic) {
        messages.append(eyeshotMessage());
    } else if (subscription.topic == diagnosis::onlineslamLogTopic) {
        const int64_t last = std::min(linesSoFar(), subscription.lastLine + mostLinesARead);
        for (int64_t number = subscription.lastLine + 1; number <= last; ++number) {
            vemo::message::Message<records::LogData> message;
            message.timestamp = stamp();
            message.payload = records::LogData{"onlineslam", level(number), line(number)};
            messages.append(vemo::core::toJson(message));
        }
        subscription.lastLine = last;
    }
    // A topic with no branch above still gets an answer, an empty array, so it reads as a quiet
    // stream.
    return messages;
}

// The cells round the robot, in its own frame, flagged by the sensors that see
// a wall there: the lidar all round, the sonar straight ahead.
Json::Value SimulatedLogs::eyeshotMessage()
{
    const vemo::core::Pose pose = motion_.pose();
    const int side = static_cast<int>(eyeshotSide / eyeshotCell);
    std::vector<uint8_t> cells(static_cast<size_t>(side) * side, 0);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            // u runs forward and v to the left of the robot, both taken at the cell's centre:
            // column 0 gives -2 + 0.05 = -1.95 metres. Turning by the yaw and adding the position
            // gives the same spot in the room.
            const double u = -eyeshotSide / 2 + (column + 0.5) * eyeshotCell;
            const double v = -eyeshotSide / 2 + (row + 0.5) * eyeshotCell;
            const double x = pose.x + u * std::cos(pose.yaw) - v * std::sin(pose.yaw);
            const double y = pose.y + u * std::sin(pose.yaw) + v * std::cos(pose.yaw);
            if (room_.cellAt(x, y, eyeshotCell) != SimulatedRoom::occupiedCell)
                continue;
            uint8_t seen = lidarSeen;
            // The sonar cone opens 0.3 metres to each side per metre ahead, so at u = 1 it takes
            // in |v| below 0.3. A wall inside it carries both flags, 0x11.
            if (u > 0 && u < sonarReach && std::fabs(v) < u * 0.3)
                seen |= sonarSeen;
            cells[static_cast<size_t>(row) * side + column] = seen;
        }
    }
    vemo::robot_platforms::objects::EyeshotMapDesc desc;
    desc.map.setMapData(vemo::core::Vector2f(static_cast<float>(-eyeshotSide / 2), static_cast<float>(-eyeshotSide / 2)),
                        Eigen::Vector2i(side, side), eyeshotCell, cells, stamp());
    desc.pose = pose;
    Json::Value message(Json::objectValue);
    message["timestamp"] = stamp();
    message["payload"] = vemo::core::toJson(desc);
    return message;
}

Json::Value SimulatedLogs::customerLog(const std::string& command, const Json::Value& args) const
{
    using namespace vemo::robot_platforms;
    const int64_t latest = linesSoFar();
    ServerStatus status;
    status.serviceUuid = "simulated-log-service";
    status.latestSeqNum = latest;
    status.seqNumRange = {latest > 0 ? 1 : -1, latest > 0 ? latest : -1};
    if (command == "log_data/status")
        return makeCustomerLogSuccess(ResultCode::Ok, toJson(status));
    if (command != "log_data/read")
        return makeCustomerLogError("unknown_command", "no such customer log command: " + command);
    const ReadLogDataRequest request = readLogDataRequestFromJson(args);
    ReadLogDataResponse response;
    response.serverStatus = status;
    const int64_t first = std::max<int64_t>(request.startSeqNum, 1);
    const int64_t count = request.maxCntToRead == 0 ? mostLinesARead : std::min<int64_t>(request.maxCntToRead, mostLinesARead);
    const int64_t last = std::min(latest, first + count - 1);
    for (int64_t number = first; number <= last; ++number)
        response.logs.push_back(std::make_shared<vemo::system::util::LogData>("onlineslam", level(number), line(number)));
    // A start past the newest line leaves last below first: the loop adds nothing, and the range
    // keeps its default instead of running backwards.
    response.seqNumRange = last >= first ? SeqNumRange{first, last} : SeqNumRange{};
    return makeCustomerLogSuccess(ResultCode::Ok, toJson(response));
}

} // namespace pilotdeck::test
