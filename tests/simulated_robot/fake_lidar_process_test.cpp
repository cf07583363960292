// The fake lidar executable as a user runs it: started on free ports, asked
// over TCP and UDP by the frame grabber's own driver stack, ended by a signal,
// by its time running out, or at once when its port is taken.
#include "lidar_driver_link.h"

#include "support/child_process.h"
#include "support/fake_robot.h"
#include "support/test_executable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace pilotdeck::test {
namespace {

using kx::applet::kxlidar::drv::DeviceInfo;
using kx::applet::kxlidar::drv::ScanMode;
using testing::ElementsAre;

struct RunningFakeLidar {
    explicit RunningFakeLidar(std::vector<std::string> more = {}, uint16_t port = FakeRobot::unusedPort())
        : tcpPort(port), process(besideTestExecutable("pilotdeck_fake_lidar"), arguments(port, std::move(more)))
    {
    }

    static std::vector<std::string> arguments(uint16_t port, std::vector<std::string> more)
    {
        more.insert(more.begin(), {"--tcp", std::to_string(port)});
        return more;
    }

    const uint16_t tcpPort;
    ChildProcess process;
};

std::vector<std::string> namesOf(const std::vector<ScanMode>& modes)
{
    std::vector<std::string> names;
    for (const ScanMode& mode : modes) names.push_back(mode.name);
    return names;
}

TEST(FakeLidarExecutable, scans_the_fake_robots_room_for_the_driver_stack_over_tcp)
{
    RunningFakeLidar lidar({"--model", "C1"});
    std::string line;
    ASSERT_TRUE(lidar.process.readLine(line));
    EXPECT_EQ(line, "fake lidar C1 on TCP at 127.0.0.1:" + std::to_string(lidar.tcpPort));
    const auto link = DriverLink::overTcp(lidar.tcpPort);
    ASSERT_TRUE(link);
    auto& driver = *link->driver;

    DeviceInfo info;
    ASSERT_EQ(driver.getDeviceInfo(info), kx::ResultOk);
    EXPECT_EQ(info.model, 0x91);
    std::vector<ScanMode> modes;
    ASSERT_EQ(driver.getAllSupportedScanModes(modes), kx::ResultOk);
    EXPECT_THAT(namesOf(modes), ElementsAre("Standard", "Dense"));

    ASSERT_EQ(driver.startScan(false, false), kx::ResultOk);
    const auto revolution = nextRevolution(driver);
    // 600 rpm at 476 microseconds a sample.
    EXPECT_EQ(revolution.size(), 210u);
    expectTheRoom(revolution);
    // From (-2, 1.5) facing east: the east wall through the doorway above the
    // inner wall, the short inner wall south, the west wall, the north wall.
    EXPECT_NEAR(rangeNear(revolution, 0), 6000, 1);
    EXPECT_NEAR(rangeNear(revolution, 90), 2000, 1);
    EXPECT_NEAR(rangeNear(revolution, 180), 2000, 1);
    EXPECT_NEAR(rangeNear(revolution, 270), 1500, 1);
    EXPECT_EQ(driver.stop(), kx::ResultOk);

    lidar.process.signal(SIGTERM);
    EXPECT_EQ(lidar.process.waitForExit(), 0);
}

TEST(FakeLidarExecutable, answers_on_udp_too_and_a_second_one_on_a_taken_port_ends_with_1)
{
    const uint16_t udpPort = FakeRobot::unusedPort();
    RunningFakeLidar lidar({"--udp", std::to_string(udpPort)});
    std::string line;
    ASSERT_TRUE(lidar.process.readLine(line));
    ASSERT_TRUE(lidar.process.readLine(line));
    EXPECT_EQ(line, "fake lidar B1 on UDP at 127.0.0.1:" + std::to_string(udpPort));
    const auto link = DriverLink::overUdp(udpPort);
    ASSERT_TRUE(link);
    DeviceInfo info;
    ASSERT_EQ(link->driver->getDeviceInfo(info), kx::ResultOk);
    EXPECT_EQ(info.model, 0x61);
    ASSERT_EQ(link->driver->startScan(false, true), kx::ResultOk);
    expectTheRoom(nextRevolution(*link->driver));

    RunningFakeLidar second({}, lidar.tcpPort);
    EXPECT_EQ(second.process.waitForExit(), 1);
    lidar.process.signal(SIGINT);
    EXPECT_EQ(lidar.process.waitForExit(), 0);
}

TEST(FakeLidarExecutable, ends_by_itself_when_its_time_is_up)
{
    RunningFakeLidar lidar({"--seconds", "0.5"});
    std::string line;
    ASSERT_TRUE(lidar.process.readLine(line));
    EXPECT_EQ(lidar.process.waitForExit(std::chrono::seconds(30)), 0);
}

} // namespace
} // namespace pilotdeck::test
