// The fake robot executable as a user runs it: started on a free port, asked
// over the command protocol by the SDK's own client, ended by a signal or by
// its time running out.
#include "core/camera_type.h"
#include "core/pi.h"
#include "support/child_process.h"
#include "support/connected_client.h"
#include "support/fake_robot.h"
#include "support/sdk_outcome.h"
#include "support/test_executable.h"

#include "features/location_provider/bitmap_map.h"
#include "features/location_provider/map_kind.h"
#include "features/system_resource/base_health_info.h"
#include "features/system_resource/device_info.h"
#include "features/system_resource/laser_scan.h"
#include "robot_platforms/detail/kairon_sync.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cmath>
#include <string>
#include <thread>

namespace pilotdeck::test {
namespace {

namespace lp = vemo::features::location_provider;
namespace sr = vemo::features::system_resource;
using vemo::core::Pose;
using vemo::core::RectangleF;
using vemo::robot_platforms::detail::invokeSync;
using Client = boost::shared_ptr<vemo::robot_platforms::detail::KaironTcpClient>;

using vemo::core::pi;
constexpr int callTimeoutMs = 5000;

// The executable on a free port, once it has said where its robots are.
struct RunningFakeRobot {
    // The constructor does not wait for the executable, so a test reads one line per robot before
    // it connects. The robots count only sizes the run of free ports; the executable learns of a
    // fleet through --robots in `more`, and the two must agree.
    explicit RunningFakeRobot(std::vector<std::string> more = {}, int robots = 1)
        : port(FakeRobot::unusedPorts(robots)),
          process(besideTestExecutable("pilotdeck_fake_robot"), arguments(port, more))
    {
    }

    static std::vector<std::string> arguments(uint16_t port, std::vector<std::string> more)
    {
        // `more` is a copy, so putting the port in front leaves the caller's list alone.
        more.insert(more.begin(), {"--port", std::to_string(port)});
        return more;
    }

    std::string address(int robot) const { return "fake robot " + std::to_string(robot + 1) + " at 127.0.0.1:" + std::to_string(port + robot); }

    // Must stay declared before `process`: members are initialised in this order, and the process
    // is started with this port.
    const uint16_t port;
    ChildProcess process;
};

Pose poseOf(const Client& client)
{
    // The client answers through a callback; invokeSync waits for it and hands the answer back as
    // a return value.
    return invokeSync<Pose>([&](auto done) { client->getPose(done); }, callTimeoutMs);
}

// The reading whose bearing in the room is nearest `bearing`, with that bearing.
std::pair<double, double> rayNearest(const sr::LaserScan& scan, double bearing)
{
    const Pose& pose = scan.getPose();
    // No wrapped difference exceeds pi, so the first point always beats the starting 10. A scan
    // without points gives range 0 at bearing 0.
    double best = 10, range = 0, found = 0;
    for (const sr::LaserPoint& point : scan.getLaserPoints()) {
        // Wraps the difference into -pi to pi, which matters for west: a ray at -3.13 is 0.0116
        // from pi, not 6.27.
        const double off = std::remainder(pose.yaw + point.angle - bearing, 2 * pi);
        if (std::fabs(off) < best) {
            best = std::fabs(off);
            range = point.distance;
            // Counted from the asked bearing, so it is the ray's true direction without a jump of
            // a whole turn.
            found = bearing + off;
        }
    }
    return {range, found};
}

TEST(FakeRobotExecutable, serves_a_robot_driving_in_its_walled_room)
{
    RunningFakeRobot robot;
    std::string line;
    ASSERT_TRUE(robot.process.readLine(line));
    EXPECT_EQ(line, robot.address(0));
    const Client client = connectedClient(robot.port);

    const Pose first = poseOf(client);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Each round asks the robot afresh. The deadline keeps a robot that stands still from hanging
    // the test; the check below then fails instead.
    while (poseOf(client) == first && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(poseOf(client), first);

    // The robot keeps to the room's large part, between the two inner walls'
    // ends and the north and west walls: north it sees the wall at y 3, west the
    // one at x -4.
    const auto scan = invokeSync<sr::LaserScan>([&](auto done) { client->getLaserScan(done); }, callTimeoutMs);
    ASSERT_EQ(scan.getLaserPoints().size(), 360u);
    // The ranges are checked against the pose stored in the scan, because the robot drives on
    // between two requests and a separately asked pose would not match.
    ASSERT_TRUE(scan.getHasPose());
    const Pose& at = scan.getPose();
    const auto north = rayNearest(scan, pi / 2);
    // The nearest ray is rarely exactly north, so the distance to the wall is stretched along it:
    // from y 1 the wall is 2 m off, and a ray 0.01 rad aside measures 2 / sin, about 2.0001.
    EXPECT_NEAR(north.first, (3 - at.y) / std::sin(north.second), 0.001);
    const auto west = rayNearest(scan, pi);
    // The cosine is negative near pi; the minus sign makes the expected range positive.
    EXPECT_NEAR(west.first, (at.x + 4) / -std::cos(west.second), 0.001);

    const auto area = invokeSync<RectangleF>(
        [&](auto done) { client->getKnownArea(lp::MapType::Bitmap, lp::MapKind::Explorer, done); }, callTimeoutMs);
    // The known area reaches beyond both outer walls, which gives the check at x -4.2 a cell
    // outside the room.
    EXPECT_LT(area.x, -4);
    EXPECT_GT(area.x + area.width, 4);
    const lp::BitmapMap map(invokeSync<lp::Map>(
        [&](auto done) { client->getMapData(lp::MapType::Bitmap, area, lp::MapKind::Explorer, done); }, callTimeoutMs));
    ASSERT_FALSE(map.isNull());
    // Turns room metres into a cell index by dropping the fraction: with an origin at -4.5 and
    // 0.05 m cells, x -4.01 falls in cell 9. Points must lie inside the map, since a negative
    // index can't be cast to unsigned. Read as int8_t, wall cells are negative, free ones positive
    // and unknown ones 0.
    const auto cellAt = [&](double x, double y) {
        const double resolution = map.getMapResolution().x();
        return static_cast<int8_t>(map.getCell(static_cast<uint32_t>((x - map.getMapPosition().x()) / resolution),
                                               static_cast<uint32_t>((y - map.getMapPosition().y()) / resolution)));
    };
    EXPECT_FLOAT_EQ(map.getMapResolution().x(), 0.05f);
    EXPECT_LT(cellAt(-4.01, 0), -10) << "the west wall";
    EXPECT_LT(cellAt(1.01, -2), -10) << "the inner wall";
    EXPECT_GT(cellAt(-2, 1), 0) << "inside";
    EXPECT_EQ(cellAt(-4.2, 0), 0) << "outside";
    // The robot's other grids are there, without cells.
    const lp::BitmapMap sweep(invokeSync<lp::Map>(
        [&](auto done) { client->getMapData(lp::MapType::Bitmap, area, lp::MapKind::Sweep, done); }, callTimeoutMs));
    ASSERT_FALSE(sweep.isNull());
    EXPECT_TRUE(sweep.getMapData().empty());

    // A word that needs hardware it lacks is refused with the robot's own error.
    EXPECT_EQ(outcomeOf([&] {
                  invokeSync<std::vector<uint8_t>>(
                      [&](auto done) { client->getCameraImage(vemo::core::CameraType(), done); }, callTimeoutMs);
              }),
              "OperationFailException");

    // By default this signal kills a process, so an exit code of 0 means the executable caught it
    // and ended in order.
    robot.process.signal(SIGTERM);
    EXPECT_EQ(robot.process.waitForExit(), 0);
}

TEST(FakeRobotExecutable, serves_a_fleet_on_consecutive_ports_with_their_own_serials)
{
    // The 2 is given twice, once to the executable and once to find two free ports in a row.
    RunningFakeRobot robots({"--robots", "2"}, 2);
    std::vector<std::string> serials;
    for (int i = 0; i < 2; ++i) {
        std::string line;
        ASSERT_TRUE(robots.process.readLine(line));
        EXPECT_EQ(line, robots.address(i));
        // Adding an int widens the port, so it is narrowed again for the client.
        const Client client = connectedClient(static_cast<uint16_t>(robots.port + i));
        serials.push_back(
            invokeSync<sr::DeviceInfo>([&](auto done) { client->getDeviceInfo(done); }, callTimeoutMs).deviceID());
    }
    EXPECT_FALSE(serials[0].empty());
    EXPECT_NE(serials[0], serials[1]);
    // One request to each robot, counted together.
    robots.process.signal(SIGUSR1);
    std::string count;
    ASSERT_TRUE(robots.process.readLine(count));
    // Connecting does not count, so this is the one getDeviceInfo per robot. Another request in
    // the loop above would make it 4.
    EXPECT_EQ(count, "answered 2 requests");
    robots.process.signal(SIGINT);
    EXPECT_EQ(robots.process.waitForExit(), 0);
}

TEST(FakeRobotExecutable, reports_a_health_error_when_started_with_one)
{
    RunningFakeRobot robot({"--health-error"});
    std::string line;
    ASSERT_TRUE(robot.process.readLine(line));
    const Client client = connectedClient(robot.port);
    const auto health = invokeSync<sr::BaseHealthInfo>([&](auto done) { client->getRobotHealth(done); }, callTimeoutMs);
    // The connection is made after the robot's line is read, and the single error comes from the
    // start option alone.
    EXPECT_EQ(health.errors.size(), 1u);
    robot.process.signal(SIGTERM);
    EXPECT_EQ(robot.process.waitForExit(), 0);
}

TEST(FakeRobotExecutable, ends_by_itself_when_its_time_is_up)
{
    RunningFakeRobot robot({"--seconds", "1"});
    std::string line;
    ASSERT_TRUE(robot.process.readLine(line));
    // No signal is sent, so the end must come from the one-second limit; the 30 seconds only bound
    // the wait for a process that hangs.
    EXPECT_EQ(robot.process.waitForExit(std::chrono::seconds(30)), 0);
}

} // namespace
} // namespace pilotdeck::test
