// The simulated robot's sweeps driven by the SDK's client over its socket, on
// a clock the test steps: each sweep drives over where it is sent and ends,
// and the robot's track and statistics say where it drove.
#include "support/connected_client.h"
#include "support/simulated_robot/simulated_robot.h"

#include "core/location.h"
#include "features/artifact_provider/rectangle_area.h"
#include "features/motion_planner/path.h"
#include "features/statistics_provider/statistics_option.h"
#include "features/sweep_motion_options.h"
#include "robot_platforms/detail/kairon_sync.h"
#include "robot_platforms/detail/objects/move_action_info.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace pilotdeck::test {
namespace {
// Its own names, apart from those of the test files built in one unit with it.
namespace sweeps {

namespace ap = vemo::features::artifact_provider;
using vemo::core::Location;
using vemo::features::motion_planner::Path;
using vemo::robot_platforms::detail::invokeSync;
using vemo::robot_platforms::detail::objects::MoveActionInfo;
using Usage = ap::ArtifactUsage;
using Client = vemo::robot_platforms::detail::KaironTcpClient;

constexpr int replyTimeoutMs = 5000;
constexpr int underWay = 1, finished = 2;

Location at(double x, double y)
{
    Location location;
    location.x = x;
    location.y = y;
    return location;
}

struct SteppedRobot {
    SteppedRobot() : robot(0, "SIM-SWEEP", [this] { return seconds.load(); }), client(connectedClient(robot.port())) {}

    uint32_t addCoverageArea(const ap::RectangleArea& area)
    {
        invokeSync<bool>([&](auto done) { client->addRectangleArea(Usage::CoverageArea, area, done); }, replyTimeoutMs);
        const auto areas = invokeSync<std::vector<ap::RectangleArea>>(
            [&](auto done) { client->getRectangleAreas(Usage::CoverageArea, done); }, replyTimeoutMs);
        return areas.empty() ? 0 : areas.back().id;
    }
    int status(uint32_t id)
    {
        return static_cast<int>(
            invokeSync<vemo::core::ActionStatus>([&](auto done) { client->getActionStatus(id, done); }, replyTimeoutMs));
    }
    std::vector<Location> track(int index)
    {
        const Path path = invokeSync<Path>([&](auto done) { client->getRobotTrack(index, done); }, replyTimeoutMs);
        return path.isNull() ? std::vector<Location>{} : path.getPoints();
    }
    // Steps the clock a second at a time, asking for the track as the program
    // does, until the action is over or `limit` seconds have gone.
    int runToEnd(uint32_t id, int limit)
    {
        for (int second = 0; second < limit && status(id) == underWay; ++second) {
            seconds = seconds.load() + 1;
            track(-1);
        }
        return status(id);
    }

    std::atomic<double> seconds{0};
    SimulatedRobot robot;
    boost::shared_ptr<Client> client;
};

bool passesNear(const std::vector<Location>& track, const Location& point, double within)
{
    for (const Location& at : track) {
        if (std::hypot(at.x - point.x, at.y - point.y) < within)
            return true;
    }
    return false;
}

TEST(SimulatedRobotSweeps, a_region_sweep_drives_lanes_over_its_area_ends_and_its_track_shows_where)
{
    SteppedRobot robot;
    // 2 m along x, 1.5 m across: lanes at y 1.3, 1.8 and 2.3, each from x -2.25 to -0.75.
    const uint32_t id = robot.addCoverageArea(ap::RectangleArea({-2.5f, 1.8f}, {-0.5f, 1.8f}, 0.75f, Usage::CoverageArea));
    vemo::features::SweepMotionOptions options;
    options.region_ids = {static_cast<int32_t>(id)};
    const auto sweep = invokeSync<MoveActionInfo>(
        [&](auto done) { robot.client->startRegionSweep(options, done); }, replyTimeoutMs);
    EXPECT_EQ(sweep.action_name, "SweepRegionAction");
    EXPECT_EQ(robot.runToEnd(sweep.id, 120), finished);

    const std::vector<Location> track = robot.track(-1);
    for (const double lane : {1.3, 2.3})
        for (const double x : {-2.25, -0.75})
            EXPECT_TRUE(passesNear(track, at(x, lane), 0.3)) << "the lane at y " << lane << " reaches x " << x;
    const auto metres = invokeSync<Json::Value>(
        [&](auto done) { robot.client->getStatistics(vemo::features::statistics_provider::StatisticsOption(1), done); },
        replyTimeoutMs);
    EXPECT_GT(metres.asDouble(), 3 * 1.5) << "three lanes at least";
    // The program asks from the last point it holds on; standing still adds none.
    const auto since = robot.track(static_cast<int>(track.size()) - 1);
    ASSERT_EQ(since.size(), 1u);
    EXPECT_EQ(since.front().x, track.back().x);

    options.region_ids = {static_cast<int32_t>(id + 100)};
    EXPECT_ANY_THROW(invokeSync<MoveActionInfo>(
        [&](auto done) { robot.client->startRegionSweep(options, done); }, replyTimeoutMs))
        << "no area of that id";
}

TEST(SimulatedRobotSweeps, spot_path_and_full_sweeps_drive_over_their_ground_and_end)
{
    struct Case {
        const char* action;
        std::function<void(Client&, const std::function<void(const boost::system::error_code&, const MoveActionInfo&)>&)> start;
        Location ends;
    };
    const Case cases[] = {
        // A metre square round the point: lanes at y 1.75 and 2.25, back along the second.
        {"SweepSpotAction", [](Client& client, const auto& done) { client.sweepSpot(at(-1.5, 2), done); },
         at(-1.75, 2.25)},
        {"SweepFollowPathAction",
         [](Client& client, const auto& done) { client.startFollowPathSweep(Path({at(-2, 2), at(-1, 2.5)}), done); },
         at(-1, 2.5)},
        // The area's three lanes, the last one out along y 2.3.
        {"SweepAction", [](Client& client, const auto& done) { client.startSweep(done); }, at(-0.75, 2.3)},
    };
    for (const Case& c : cases) {
        SteppedRobot robot;
        if (std::string(c.action) == "SweepAction") {
            EXPECT_ANY_THROW(invokeSync<MoveActionInfo>([&](auto done) { c.start(*robot.client, done); }, replyTimeoutMs))
                << "nothing to sweep before a coverage area";
            robot.addCoverageArea(ap::RectangleArea({-2.5f, 1.8f}, {-0.5f, 1.8f}, 0.75f, Usage::CoverageArea));
        }
        const auto sweep =
            invokeSync<MoveActionInfo>([&](auto done) { c.start(*robot.client, done); }, replyTimeoutMs);
        EXPECT_EQ(sweep.action_name, c.action);
        EXPECT_EQ(robot.runToEnd(sweep.id, 120), finished) << c.action;
        const auto track = robot.track(-1);
        ASSERT_FALSE(track.empty());
        EXPECT_NEAR(track.back().x, c.ends.x, 0.06) << c.action;
        EXPECT_NEAR(track.back().y, c.ends.y, 0.06) << c.action;
    }
}

} // namespace sweeps
} // namespace
} // namespace pilotdeck::test
