/*
 * Pins down LaserScan as a shared handle: copies see each other's changes, a default-constructed
 * handle holds no scan and throws on access, and the pose and its flag are set separately.
 * DeviceInfo is checked only for its default values.
 */
#include "features/system_resource/laser_scan.h"
#include "features/system_resource/device_info.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vemo::features::system_resource {
namespace {

TEST(LaserScan, new_scan_has_points_but_no_pose_until_flagged) {
    const LaserScan scan({{1, 0.1f, true}, {2, 0.2f, false}, {3, 0.3f, true}});
    EXPECT_FALSE(scan.getHasPose());
    EXPECT_EQ(0u, scan.getTimestamp());
    EXPECT_EQ(0, scan.getPose().x);
    ASSERT_EQ(3u, scan.getLaserPoints().size());
    EXPECT_FALSE(scan.getLaserPoints()[1].valid);
    // Storing a pose does not announce it. Callers need setHasPose as well, otherwise getHasPose
    // stays false although getPose already returns the new values.
    scan.setPose(core::Pose{1, 2, 3, 4, 5, 6});
    EXPECT_FALSE(scan.getHasPose());
    EXPECT_EQ(6, scan.getPose().roll);
    scan.setHasPose();
    EXPECT_TRUE(scan.getHasPose());
}

TEST(LaserScan, copies_share_one_scan) {
    // An empty point list still makes a real scan, unlike the default constructor used for the
    // copy, which holds none until the assignment.
    const LaserScan scan(std::vector<LaserPoint>{});
    LaserScan copy;
    copy = scan;
    copy.setLaserPoints({{4, 0, true}}, 99);
    EXPECT_EQ(1u, scan.getLaserPoints().size());
    EXPECT_EQ(99u, scan.getTimestamp());
}

TEST(LaserScan, null_handle_refuses_access_instead_of_crashing) {
    const LaserScan scan;
    EXPECT_TRUE(scan.isNull());
    EXPECT_THROW(scan.getLaserPoints(), std::logic_error);
    EXPECT_THROW(scan.setHasPose(), std::logic_error);
}

TEST(DeviceInfo, defaults_to_empty_strings_and_zero_ids) {
    const DeviceInfo info;
    EXPECT_EQ("", info.deviceID());
    EXPECT_EQ(0, info.modelId());
    EXPECT_EQ(0, info.manufacturerId());
    EXPECT_EQ("", info.softwareVersion());
}

} // namespace
} // namespace vemo::features::system_resource
