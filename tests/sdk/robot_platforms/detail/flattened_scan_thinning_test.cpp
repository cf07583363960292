#include "robot_platforms/detail/flattened_scan_thinning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

// Points `stepDegrees` apart, from 0 down, with these distances; each point's
// height is its position, so the output tells which points it kept.
FlattenedScan scanOf(const std::vector<float>& distances, float stepDegrees)
{
    FlattenedScan scan;
    for (std::size_t i = 0; i < distances.size(); ++i)
        scan.push_back({distances[i], -static_cast<float>(i) * stepDegrees * 3.14159265f / 180.0f,
                        static_cast<float>(i), 0});
    return scan;
}

std::vector<int> kept(const FlattenedScan& output)
{
    std::vector<int> positions;
    for (const auto& point : output)
        positions.push_back(static_cast<int>(point.height));
    return positions;
}

std::vector<int> thin(const std::vector<float>& distances, float stepDegrees, ScanThinning mode)
{
    return kept(thinFlattenedScan(scanOf(distances, stepDegrees), mode));
}

TEST(FlattenedScanThinning, stride_follows_the_bearing_step_of_the_first_two_points)
{
    const std::vector<float> seen(10, 1.0f);
    struct Case {
        float step;
        std::vector<int> positions;
    } const cases[] = {
        {0.24f, {0, 4, 8}},                  // 1 / 0.24 = 4.17
        {0.6f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {-0.3f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},  // bearings that grow
        {0.0f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},   // no step at all
        {1e-30f, {0}},                             // more points per degree than the scan holds
    };
    for (const Case& c : cases)
        EXPECT_EQ(thin(seen, c.step, ScanThinning::validOnly), c.positions) << c.step;

    FlattenedScan nan = scanOf(seen, 0.24f);
    nan[0].angle = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(thinFlattenedScan(nan, ScanThinning::validOnly).size(), 10u);
    EXPECT_TRUE(thinFlattenedScan({}, ScanThinning::keepGaps).empty());
    EXPECT_EQ(thinFlattenedScan(scanOf({0.0f}, 1), ScanThinning::keepGaps).size(), 1u);
}

TEST(FlattenedScanThinning, valid_only_skips_empty_points_and_a_window_after_each_kept_one)
{
    EXPECT_EQ(thin({1, 1, 1, 1, 0, 1, 1, 1, 1, 1}, 0.24f, ScanThinning::validOnly), (std::vector<int>{0, 5, 9}));
}

TEST(FlattenedScanThinning, keep_gaps_keeps_both_ends_of_every_empty_run)
{
    // Stride 1: a single empty point between seen ones is dropped.
    EXPECT_EQ(thin({1, 0, 0, 0, 1, 0, 1, 0, 0}, 0.6f, ScanThinning::keepGaps),
              (std::vector<int>{0, 1, 3, 4, 6, 7, 8}));
    // Stride 4: inside a window an empty point before another empty one, and
    // the last point, are kept and end the window.
    EXPECT_EQ(thin({1, 1, 0, 0, 1, 1, 1, 1, 1, 1}, 0.24f, ScanThinning::keepGaps),
              (std::vector<int>{0, 2, 3, 4, 8, 9}));
    EXPECT_EQ(thin({0, 0, 1}, 0.6f, ScanThinning::keepGaps), (std::vector<int>{0, 1, 2}));
}

TEST(FlattenedScanThinning, gaps_without_stride_keeps_every_seen_point_and_the_run_ends)
{
    EXPECT_EQ(thin({1, 0, 0, 0, 1}, 0.24f, ScanThinning::gapsNoStride), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(thin({1, 1, 1, 1, 1}, 0.24f, ScanThinning::gapsNoStride), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(thin({0, 0.00005f, 0, 1}, 0.24f, ScanThinning::gapsNoStride), (std::vector<int>{0, 2, 3}));
}

} // namespace
} // namespace vemo::robot_platforms::detail
