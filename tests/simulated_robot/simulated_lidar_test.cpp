// The simulated lidar of the fake lidar executable, in process, through the
// frame grabber's driver stack over TCP: each model's scan modes follow the
// room in their own formats, and the motor speed and the mode a start names
// set how many samples one turn holds.
#include "lidar_driver_link.h"

#include "support/fake_lidar/fake_lidar_models.h"

#include <gtest/gtest.h>

namespace pilotdeck::test {
namespace {

using kx::applet::kxlidar::drv::ScanMode;

TEST(SimulatedLidar, every_model_scans_the_room_in_each_of_its_modes)
{
    for (const std::string& name : fakeLidarModelNames()) {
        SCOPED_TRACE(name);
        SimulatedLidar lidar(*fakeLidarModel(name), 0);
        const auto link = DriverLink::overTcp(lidar.tcpPort());
        ASSERT_TRUE(link);
        auto& driver = *link->driver;
        std::vector<ScanMode> modes;
        ASSERT_EQ(driver.getAllSupportedScanModes(modes), kx::ResultOk);
        ASSERT_EQ(modes.size(), 2u);
        for (const ScanMode& mode : modes) {
            SCOPED_TRACE(mode.name);
            ScanMode used;
            ASSERT_EQ(driver.startScanExpress(false, mode.id, &used), kx::ResultOk);
            EXPECT_EQ(used.answerType, mode.answerType);
            const auto revolution = nextRevolution(driver);
            // A turn at the motor's 600 rpm, in whole capsules.
            const uint32_t perCapsule = mode.answerType == 0x81 ? 1 : mode.answerType == 0x82 ? 32 : 40;
            const auto samples = static_cast<uint32_t>(60e6 / (600 * mode.usPerSample)) / perCapsule * perCapsule;
            EXPECT_EQ(revolution.size(), samples);
            expectTheRoom(revolution);
            EXPECT_EQ(driver.stop(), kx::ResultOk);
        }
    }
}

TEST(SimulatedLidar, the_motor_speed_sets_the_samples_of_a_turn_and_a_reset_brings_the_default_back)
{
    SimulatedLidar lidar(*fakeLidarModel("B1"), 0);
    const auto link = DriverLink::overTcp(lidar.tcpPort());
    ASSERT_TRUE(link);
    auto& driver = *link->driver;
    ASSERT_EQ(driver.setMotorSpeed(900), kx::ResultOk);
    ASSERT_EQ(driver.startScan(false, false), kx::ResultOk);
    // 60 s / (900 rpm x 476 us).
    EXPECT_EQ(nextRevolution(driver).size(), 140u);
    ASSERT_EQ(driver.reset(), kx::ResultOk);
    ASSERT_EQ(driver.startScan(false, true), kx::ResultOk);
    // The dense mode at 600 rpm: 60 s / (600 rpm x 125 us).
    EXPECT_EQ(nextRevolution(driver).size(), 800u);
}

} // namespace
} // namespace pilotdeck::test
