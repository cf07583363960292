// The simulated robot keeps what the SDK's client sends it and answers with
// it: points of interest, lines by usage, areas (also as the rectangle-area
// map), an uploaded map, the robot configuration and its settings, sensor
// masks and its health.
#include "support/connected_client.h"
#include "support/simulated_robot/simulated_health.h"
#include "support/simulated_robot/simulated_robot.h"
#include "support/simulated_robot/simulated_sensors.h"

#include "core/line.h"
#include "core/pose_entry.h"
#include "core/sensor_mask.h"
#include "features/system_resource/base_health_info.h"
#include "features/artifact_provider/rectangle_area.h"
#include "features/location_provider/bitmap_map.h"
#include "features/location_provider/rectangle_area_map.h"
#include "robot_platforms/detail/kairon_sync.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace pilotdeck::test {
namespace {

namespace ap = vemo::features::artifact_provider;
namespace lp = vemo::features::location_provider;
using vemo::core::Line;
using vemo::core::PoseEntry;
using vemo::robot_platforms::detail::invokeSync;
using Usage = ap::ArtifactUsage;

constexpr int stateTimeoutMs = 5000;

// A robot on the real clock with a client connected to it. With `faulty` it starts with a health
// error. Each test builds its own, so nothing kept by one robot reaches another test.
struct ConnectedRobot {
    explicit ConnectedRobot(bool faulty = false)
        : robot(0, "SIM-STATE", SimulatedRobot::steadyClock(), faulty), client(connectedClient(robot.port()))
    {
    }

    // T can't be deduced from the operation, so callers name the answer's type, as in call<bool>.
    // The operation receives the callback to pass to the client; its type is left to invokeSync,
    // hence the `auto done` in the lambdas.
    template <typename T, typename Operation>
    T call(Operation operation)
    {
        return invokeSync<T>(operation, stateTimeoutMs);
    }

    // Declared before the client, which connects to its port, and destroyed after the client's
    // reference is gone.
    SimulatedRobot robot;
    boost::shared_ptr<vemo::robot_platforms::detail::KaironTcpClient> client;
};

TEST(SimulatedRobotState, keeps_the_points_of_interest_it_is_sent)
{
    ConnectedRobot robot;
    auto& client = *robot.client;
    PoseEntry desk;
    desk.name = "Desk";
    desk.pose.x = 1.5;
    EXPECT_TRUE(robot.call<bool>([&](auto done) { client.addPoi(desk, done); }));
    // Points are known by name, so sending "Desk" again with a new y changes the one entry.
    desk.pose.y = -1;
    EXPECT_TRUE(robot.call<bool>([&](auto done) { client.editPoi(desk, done); }));
    auto pois = robot.call<std::map<std::string, PoseEntry>>([&](auto done) { client.getPois(done); });
    // Checked first because operator[] on a map adds a missing entry, and the next line would then
    // read a default point.
    ASSERT_EQ(pois.count("Desk"), 1u);
    EXPECT_EQ(pois["Desk"].pose.y, -1);
    EXPECT_TRUE(robot.call<bool>([&](auto done) { client.erasePoi("Reception", done); }));
    pois = robot.call<std::map<std::string, PoseEntry>>([&](auto done) { client.getPois(done); });
    EXPECT_EQ(pois.count("Reception"), 0u);
    // It starts with three points: one added and one erased leaves 3 + 1 - 1 = 3.
    EXPECT_EQ(pois.size(), 3u) << "the two others it started with and the desk";
    EXPECT_EQ(pois["Workshop"].metadata["display_name"], "Workshop") << "its own are named for display";
}

TEST(SimulatedRobotState, adjusting_moves_the_points_of_interest_too_near_a_wall_out_to_where_its_body_fits)
{
    ConnectedRobot robot;
    auto& client = *robot.client;
    PoseEntry corner;
    corner.name = "Corner";
    // 0.05 m from the west wall and, with y 2.9, 0.1 m from the north one, so the point has to
    // move along both axes.
    corner.pose.x = -3.95;  // the walls at x -4 and y 3
    corner.pose.y = 2.9;
    EXPECT_TRUE(robot.call<bool>([&](auto done) { client.addPoi(corner, done); }));
    // Taken before the adjustment, so the point that should stay can be compared with its own
    // earlier pose.
    const auto before = robot.call<std::map<std::string, PoseEntry>>([&](auto done) { client.getPois(done); });
    EXPECT_TRUE(robot.call<bool>([&](auto done) { client.adjustPois(done); }));
    auto after = robot.call<std::map<std::string, PoseEntry>>([&](auto done) { client.getPois(done); });
    // Taken from the robot's own constant, so the expected spot follows a change of it: a
    // clearance of 0.3 would put the corner point at (-3.7, 2.7).
    const double clearance = SimulatedArtifacts::poiClearance;
    EXPECT_NEAR(after["Corner"].pose.x, -4 + clearance, 0.02);
    EXPECT_NEAR(after["Corner"].pose.y, 3 - clearance, 0.02);
    EXPECT_EQ(after["Reception"].pose, before.at("Reception").pose) << "one clear of the walls stays";
}

TEST(SimulatedRobotState, reports_its_health_error_until_the_client_clears_its_code)
{
    namespace sr = vemo::features::system_resource;
    // A robot started without the fault is the baseline: it has no errors.
    ConnectedRobot healthy;
    EXPECT_TRUE(healthy.call<sr::BaseHealthInfo>([&](auto done) { healthy.client->getRobotHealth(done); }).errors.empty());

    ConnectedRobot faulty(true);
    auto& client = *faulty.client;
    const auto health = faulty.call<sr::BaseHealthInfo>([&](auto done) { client.getRobotHealth(done); });
    // Ends the test unless exactly one error is there, as errors[0] is read below.
    ASSERT_EQ(health.errors.size(), 1u);
    EXPECT_TRUE(health.hasError);
    EXPECT_EQ(health.errors[0].errorCode, SimulatedHealth::faultCode);
    EXPECT_FALSE(health.errors[0].message.empty());
    const int code = static_cast<int>(SimulatedHealth::faultCode);
    // A code the robot does not have is refused with an exception, and the error must survive that
    // for the right code to clear it.
    EXPECT_ANY_THROW(faulty.call<void>([&](auto done) { client.clearRobotHealth(code + 1, done); })) << "not its error";
    // There is no result to check: a refusal would throw and fail the test.
    faulty.call<void>([&](auto done) { client.clearRobotHealth(code, done); });
    EXPECT_TRUE(faulty.call<sr::BaseHealthInfo>([&](auto done) { client.getRobotHealth(done); }).errors.empty());
}

TEST(SimulatedRobotState, keeps_the_sensor_masks_it_is_sent_for_the_sensors_it_has)
{
    ConnectedRobot robot;
    auto& client = *robot.client;
    // Masks the sonar. The checks below see it in two places: isEnabled turns false in the brief
    // list, and the disabled list names it with isAlways set.
    const std::vector<vemo::core::SensorMaskCtrlData> sonarOff{{SimulatedSensors::sonar, true, false}};
    EXPECT_TRUE(robot.call<bool>([&](auto done) { client.setSensorsMaskCtrlData(sonarOff, done); }));
    const auto brief = robot.call<std::vector<vemo::core::SensorBriefInfo>>([&](auto done) { client.getSensorsBriefInfo(done); });
    // Walks all the sensors listed, so a mask that also switched off another one would be noticed.
    for (const auto& sensor : brief)
        EXPECT_EQ(sensor.isEnabled, sensor.id != SimulatedSensors::sonar) << sensor.id;
    const auto disabled =
        robot.call<std::vector<vemo::core::SensorMaskEntry>>([&](auto done) { client.getDisabledSensorsMaskData(done); });
    ASSERT_EQ(disabled.size(), 1u);
    EXPECT_EQ(disabled[0].id, SimulatedSensors::sonar);
    EXPECT_TRUE(disabled[0].isAlways);
    // No sensor of this robot has id 99. The refusal is a false answer here, not an exception as
    // with the health code.
    const std::vector<vemo::core::SensorMaskCtrlData> unknown{{99, false, false}};
    EXPECT_FALSE(robot.call<bool>([&](auto done) { client.setSensorsMaskCtrlData(unknown, done); }));
}

TEST(SimulatedRobotState, keeps_lines_by_usage_and_areas_also_as_its_rectangle_area_map)
{
    ConnectedRobot robot;
    auto& client = *robot.client;
    // Asks the robot again at each call, so the counts below are its state at that moment.
    const auto tracks = [&] { return robot.call<std::vector<Line>>([&](auto done) { client.getLines(Usage::VirtualTrack, done); }); };
    // The robot may start with tracks of its own, so the test compares with this count and not
    // with a fixed number.
    const std::size_t before = tracks().size();
    EXPECT_TRUE(robot.call<bool>([&](auto done) { client.addLine(Usage::VirtualTrack, Line{0, 2, 1, 2, 0}, done); }));
    const auto added = tracks();
    // Besides the count, this makes sure the list isn't empty before back() is used; the new line
    // is expected at its end.
    ASSERT_EQ(added.size(), before + 1);
    EXPECT_NE(added.back().id, 0) << "the robot numbers it";
    EXPECT_TRUE(robot.call<bool>([&](auto done) { client.removeLineById(Usage::VirtualTrack, added.back().id, done); }));
    EXPECT_EQ(tracks().size(), before);

    const ap::RectangleArea forbidden({-3, 1}, {-2, 1}, 0.5f, Usage::ForbiddenArea);
    EXPECT_TRUE(robot.call<bool>([&](auto done) { client.addRectangleArea(Usage::ForbiddenArea, forbidden, done); }));
    const auto areas = robot.call<std::vector<ap::RectangleArea>>(
        [&](auto done) { client.getRectangleAreas(Usage::ForbiddenArea, done); });
    // Exactly one area is held, so the robot starts with no forbidden area of its own.
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].usage, Usage::ForbiddenArea);
    // The same area read by the other route, as a map. The request names no particular region,
    // just a default rectangle, and still gets the area.
    const lp::RectangleAreaMap map(robot.call<lp::Map>([&](auto done) {
        client.getMapData(lp::MapType::RectangleArea, vemo::core::RectangleF(), lp::MapKind::RectangleArea, done);
    }));
    ASSERT_FALSE(map.isNull());
    EXPECT_EQ(map.getAreaCount(), 1u);

    // An uploaded rectangle-area map replaces every area.
    lp::RectangleAreaMap uploaded(1);
    // The uploaded area has another usage than the one held, which tells replacing from merging:
    // afterwards the forbidden list must be empty and the coverage list must hold one.
    uploaded.appendAreas({ap::RectangleArea({1, 1}, {2, 2}, 0.3f, Usage::CoverageArea)});
    EXPECT_TRUE(robot.call<bool>([&](auto done) {
        client.setMapData(uploaded, lp::MapType::RectangleArea, lp::MapKind::RectangleArea, false, done);
    }));
    EXPECT_TRUE(robot.call<std::vector<ap::RectangleArea>>(
                         [&](auto done) { client.getRectangleAreas(Usage::ForbiddenArea, done); })
                    .empty());
    EXPECT_EQ(robot.call<std::vector<ap::RectangleArea>>(
                  [&](auto done) { client.getRectangleAreas(Usage::CoverageArea, done); })
                  .size(),
              1u);
}

// As a robot whose map lags: the poll keeps answering the old areas while the
// robot itself already holds the new ones.
TEST(SimulatedRobotState, a_held_rectangle_area_map_answers_what_it_last_answered_until_released)
{
    ConnectedRobot robot;
    auto& client = *robot.client;
    // Reads the ids by way of the map, the route that can be held. A null map gives an empty list,
    // because isNull is tested before the count.
    const auto mapIds = [&] {
        const lp::RectangleAreaMap map(robot.call<lp::Map>([&](auto done) {
            client.getMapData(lp::MapType::RectangleArea, vemo::core::RectangleF(), lp::MapKind::RectangleArea, done);
        }));
        std::vector<uint32_t> ids;
        for (std::size_t i = 0; !map.isNull() && i < map.getAreaCount(); ++i) ids.push_back(map.areaAt(i).id);
        return ids;
    };
    // Adds an area one metre long from x and returns the id the robot gave it. The id comes from
    // the area list and not from the map, so this also works while the map is held.
    const auto add = [&](float x) {
        const ap::RectangleArea area({x, 1}, {x + 1, 1}, 0.5f, Usage::MaintenanceArea);
        EXPECT_TRUE(robot.call<bool>([&](auto done) { client.addRectangleArea(Usage::MaintenanceArea, area, done); }));
        return robot.call<std::vector<ap::RectangleArea>>(
                        [&](auto done) { client.getRectangleAreas(Usage::MaintenanceArea, done); })
            .back()
            .id;
    };
    const uint32_t first = add(-3);
    // This request has to come before the hold: its answer is the one the held map repeats.
    ASSERT_EQ(mapIds(), std::vector<uint32_t>{first});

    robot.robot.holdAreaMap(true);
    const uint32_t second = add(0);
    // The robot now holds only the second area while the map still shows only the first, so the
    // two routes disagree completely.
    EXPECT_TRUE(robot.call<bool>(
        [&](auto done) { client.removeRectangleAreaByIds(Usage::MaintenanceArea, {first}, done); }));
    EXPECT_EQ(robot.call<std::vector<ap::RectangleArea>>(
                  [&](auto done) { client.getRectangleAreas(Usage::MaintenanceArea, done); })
                  .size(),
              1u);
    EXPECT_EQ(mapIds(), std::vector<uint32_t>{first});
    EXPECT_EQ(mapIds(), std::vector<uint32_t>{first}) << "every answer while held";

    robot.robot.holdAreaMap(false);
    // The first request after the release already shows the present state, without the removed
    // area.
    EXPECT_EQ(mapIds(), std::vector<uint32_t>{second});
}

TEST(SimulatedRobotState, holds_an_uploaded_map_after_clearing_its_own)
{
    ConnectedRobot robot;
    auto& client = *robot.client;
    // With its own map gone, cells found later can only come from the upload.
    EXPECT_TRUE(robot.call<bool>([&](auto done) { client.clearMap(lp::MapKind::Explorer, done); }));
    // The rectangle from -8 to 8 covers the room and the uploaded map, so nothing is missing
    // merely because it lies outside the request.
    const auto explorer = [&] {
        return lp::BitmapMap(robot.call<lp::Map>([&](auto done) {
            client.getMapData(lp::MapType::Bitmap, vemo::core::RectangleF(-8, -8, 16, 16), lp::MapKind::Explorer, done);
        }));
    };
    EXPECT_TRUE(explorer().getMapData().empty()) << "cleared";

    lp::BitmapMap sent;
    // Four by two cells need exactly 8 bytes. At 0.5 m a cell the map is 2 m wide and 1 m high,
    // starting at (-1, -1).
    sent.setMapData(vemo::core::Vector2f(-1, -1), Eigen::Vector2i(4, 2), 0.5f, std::vector<uint8_t>(8, 127), 7);
    EXPECT_TRUE(robot.call<bool>([&](auto done) { client.setMapData(sent, lp::MapType::Bitmap, lp::MapKind::Explorer, false, done); }));
    const lp::BitmapMap held = explorer();
    // The cells come back as they were sent, not padded out to the larger rectangle asked for.
    EXPECT_EQ(held.getMapData(), sent.getMapData());
    const auto known = robot.call<vemo::core::RectangleF>(
        [&](auto done) { client.getKnownArea(lp::MapType::Bitmap, lp::MapKind::Explorer, done); });
    EXPECT_EQ(known.x, -1);
    // Four cells of 0.5 m: the known area now follows the upload and not the room.
    EXPECT_EQ(known.width, 2);
}

TEST(SimulatedRobotState, merges_a_configuration_update_and_keeps_its_settings)
{
    ConnectedRobot robot;
    auto& client = *robot.client;
    Json::Value update;
    // Only this key is sent. An update that replaced the whole section would lose
    // backward_docking, and one that replaced the whole configuration would lose base.
    update["docking"]["dock_supported"] = false;
    EXPECT_TRUE(robot.call<bool>([&](auto done) { client.updateRobotConfig(update, done); }));
    Json::Value config;
    // The configuration arrives as JSON text; the false tells the reader not to keep comments.
    Json::Reader().parse(robot.call<std::string>([&](auto done) { client.getRobotConfig(done); }), config, false);
    EXPECT_FALSE(config["docking"]["dock_supported"].asBool());
    EXPECT_TRUE(config["docking"]["backward_docking"].isBool()) << "the rest of the section stays";
    EXPECT_TRUE(config.isMember("base"));

    EXPECT_TRUE(robot.call<bool>([&](auto done) { client.setMovementEnable(false, done); }));
    // The false is the stored setting, not a failed request, which would throw out of invokeSync.
    EXPECT_FALSE(robot.call<bool>([&](auto done) { client.getMovementEnable(done); }));
    EXPECT_TRUE(robot.call<bool>([&](auto done) { client.setMapUpdate(true, lp::MapKind::Explorer, done); }));
    EXPECT_TRUE(robot.call<bool>([&](auto done) { client.getMapUpdate(lp::MapKind::Explorer, done); }));
    EXPECT_TRUE(robot.call<bool>([&](auto done) { client.setSystemParameter("volume", "7", done); }));
    // Parameters travel as text both ways, so the number comes back as "7".
    EXPECT_EQ(robot.call<std::string>([&](auto done) { client.getSystemParameter("volume", done); }), "7");

    // What the speed panel shows: the strategies to pick from and both speeds.
    const auto strategies =
        robot.call<std::vector<std::string>>([&](auto done) { client.enumSupportedMotionStrategies(done); });
    EXPECT_NE(std::find(strategies.begin(), strategies.end(), "default"), strategies.end());
    // More than one, so that there is something to choose besides "default".
    EXPECT_GT(strategies.size(), 1u);
    // Only checks that each speed has some value; the values themselves are left open.
    for (const char* speed : {"base.max_moving_speed", "base.max_angular_speed"})
        EXPECT_FALSE(robot.call<std::string>([&](auto done) { client.getSystemParameter(speed, done); }).empty()) << speed;
}

} // namespace
} // namespace pilotdeck::test
