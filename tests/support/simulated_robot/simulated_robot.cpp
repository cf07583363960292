#include "support/simulated_robot/simulated_robot.h"

#include "core/pi.h"
#include "support/connect_replies.h"

#include "core/line.h"
#include "core/pose_entry.h"
#include "features/location_provider/bitmap_map.h"
#include "features/location_provider/map_json.h"
#include "features/system_resource/base_health_info.h"
#include "features/system_resource/laser_scan.h"
#include "features/system_resource/laser_scan_json.h"
#include "features/system_resource/power_status.h"
#include "robot_platforms/detail/objects/map_package.h"
#include "robot_platforms/detail/objects/move_action_info.h"
#include "robot_platforms/detail/objects/system_resource_info.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace pilotdeck::test {
namespace {

namespace lp = vemo::features::location_provider;
namespace sr = vemo::features::system_resource;
using vemo::core::Pose;
using vemo::core::RectangleF;
using vemo::core::toJson;
using vemo::robot_platforms::detail::objects::MapPackage;

using vemo::core::pi;
constexpr double lapSeconds = 40;
constexpr int batteryPercentage = 80;

// The room and a band of unknown cells round it, on whole cells.
const RectangleF knownArea(-4.25f, -3.25f, 8.5f, 6.5f);

// The cells of the known area inside `wanted`, as the robot's explore map;
// none when they do not meet.
Json::Value mapWindow(const SimulatedRoom& room, const RectangleF& wanted, uint64_t timestamp)
{
    const double cell = SimulatedRobot::resolution;
    const double left = std::max(wanted.x, knownArea.x);
    const double right = std::min(wanted.x + wanted.width, knownArea.x + knownArea.width);
    const double bottom = std::max(wanted.y, knownArea.y);
    const double top = std::min(wanted.y + wanted.height, knownArea.y + knownArea.height);
    lp::BitmapMap map;
    // Written so that a NaN or infinite request is refused here too.
    if (!(right > left && top > bottom))
        return toJson(static_cast<const lp::Map&>(map));
    // A hair inwards, so an edge on a cell boundary takes no extra cell.
    const int column = static_cast<int>(std::floor(left / cell + 1e-6));
    const int row = static_cast<int>(std::floor(bottom / cell + 1e-6));
    const int columns = static_cast<int>(std::ceil(right / cell - 1e-6)) - column;
    const int rows = static_cast<int>(std::ceil(top / cell - 1e-6)) - row;
    std::vector<uint8_t> cells;
    cells.reserve(static_cast<size_t>(columns) * rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            cells.push_back(static_cast<uint8_t>(room.cellAt((column + c + 0.5) * cell, (row + r + 0.5) * cell, cell)));
    map.setMapData(vemo::core::Vector2f(static_cast<float>(column * cell), static_cast<float>(row * cell)),
                   Eigen::Vector2i(columns, rows), SimulatedRobot::resolution, cells, timestamp);
    return toJson(static_cast<const lp::Map&>(map));
}

Json::Value laserScan(const SimulatedRoom& room, const Pose& pose, uint64_t timestamp)
{
    const sr::LaserScan scan(std::vector<sr::LaserPoint>{});
    scan.setLaserPoints(room.scanFrom(pose, SimulatedRobot::scanRays, SimulatedRobot::scanRange), timestamp);
    scan.setPose(pose);
    scan.setHasPose();
    return toJson(scan);
}

vemo::core::PoseEntry pointOfInterest(const std::string& name, double x, double y, double yaw)
{
    vemo::core::PoseEntry entry;
    entry.name = name;
    entry.pose.x = x;
    entry.pose.y = y;
    entry.pose.yaw = yaw;
    return entry;
}

Json::Value pointsOfInterest()
{
    const vemo::core::PoseEntryMap points{{"poi-1", pointOfInterest("Reception", -3, 2.5, 0)},
                                          {"poi-2", pointOfInterest("Store room", -3, -2, pi / 2)},
                                          {"poi-3", pointOfInterest("Workshop", 2.5, 0, pi)}};
    return toJson(points);
}

// The reply carries the walls' blob under "lines".
Json::Value virtualWalls()
{
    const std::vector<vemo::core::Line> walls{{2, -2, 3.5f, -2, 1}, {2.5f, 1.5f, 2.5f, 2.7f, 2}};
    Json::Value reply;
    reply["lines"] = toJson(walls);
    return reply;
}

Json::Value powerStatus()
{
    sr::PowerStatus status;
    status.dockingStatus = sr::DockingStatus::not_on_dock;
    status.batteryPercentage = batteryPercentage;
    status.sleepMode = sr::SleepMode::awake;
    status.powerStage = sr::PowerStage::running;
    return toJson(status);
}

Json::Value systemResource()
{
    vemo::robot_platforms::detail::objects::SystemResourceInfo info;
    info.battery_percentage = batteryPercentage;
    info.board_temperature = 35;
    return toJson(info);
}

} // namespace

SimulatedRobot::SimulatedRobot(uint16_t port, const std::string& serial) : robot_(port)
{
    // A robot that runs for hours keeps no record of what it was asked.
    robot_.setRecording(false);
    answerConnectRequests(robot_, "3.1.0-rtm", serial);
    script();
}

Pose SimulatedRobot::poseAt(double seconds)
{
    const double phase = 2 * pi * std::fmod(seconds, lapSeconds) / lapSeconds;
    Pose pose;
    pose.x = -1 + 1.8 * std::cos(phase);
    pose.y = 1.2 + 1.0 * std::sin(phase);
    pose.yaw = std::atan2(1.0 * std::cos(phase), -1.8 * std::sin(phase));
    return pose;
}

Pose SimulatedRobot::currentPose() const
{
    return poseAt(std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count());
}

void SimulatedRobot::script()
{
    const auto milliseconds = [this] {
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
    };
    // A reply made when the request comes.
    const auto answer = [this](const char* command, std::function<Json::Value()> result) {
        robot_.on(command, [result](const Json::Value& request, FakeRobotPeer& peer) {
            peer.send(FakeRobot::replyFrame(request, result()));
        });
    };
    answer("getpose", [this] { return toJson(currentPose()); });
    answer("getlaserscan", [this, milliseconds] { return laserScan(room_, currentPose(), milliseconds()); });
    // Only the explore map has cells; the other grids are empty, and maps of
    // other types (or unreadable requests) the robot does not have.
    robot_.on("getmapdata", [this, milliseconds](const Json::Value& request, FakeRobotPeer& peer) {
        MapPackage wanted;
        try {
            wanted = vemo::core::fromJson<MapPackage>(request["args"]);
        } catch (const std::exception&) {
            return FakeRobot::unsupported()(request, peer);
        }
        if (wanted.getType() != lp::MapType::Bitmap)
            return FakeRobot::unsupported()(request, peer);
        const RectangleF area = wanted.getKind() == lp::MapKind::Explorer ? wanted.getArea() : RectangleF();
        peer.send(FakeRobot::replyFrame(request, mapWindow(room_, area, milliseconds())));
    });
    robot_.on("getknownarea", FakeRobot::reply(toJson(knownArea)));
    robot_.on("getwalls", FakeRobot::reply(virtualWalls()));
    robot_.on("getpois", FakeRobot::reply(pointsOfInterest()));
    robot_.on("getrobothealth", FakeRobot::reply(toJson(sr::BaseHealthInfo())));
    robot_.on("getpowerstatus", FakeRobot::reply(powerStatus()));
    robot_.on("getsystemresource", FakeRobot::reply(systemResource()));
    // Localised, not mapping, no action running, no bumpers: the controller
    // polls these many times a second and logs each refusal.
    robot_.on("getupdate", FakeRobot::reply(false));
    robot_.on("getlocalization", FakeRobot::reply(true));
    robot_.on("getlocalizationquality", FakeRobot::reply(100));
    robot_.on("getcurrentaction", FakeRobot::reply(toJson(vemo::robot_platforms::detail::objects::MoveActionInfo())));
    robot_.on("getsensors", FakeRobot::reply(Json::Value(Json::arrayValue)));
    robot_.on("getsensorvalues", FakeRobot::reply(Json::Value(Json::objectValue)));
}

} // namespace pilotdeck::test
