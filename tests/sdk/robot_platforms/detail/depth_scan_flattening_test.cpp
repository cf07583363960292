#include "robot_platforms/detail/depth_scan_flattening.h"

#include "sdk/robot_platforms/detail/system_resource_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

using message::depth_camera::DepthCameraFrame;
using message::depth_camera::DepthCameraSetting;
using pilotdeck::test::frameOf;

DepthCameraSetting cameraAt(double z, double pitch, float low, float high)
{
    DepthCameraSetting setting;
    setting.enableUseFilter = true;
    setting.enableUseMorphologyFilter = false;
    setting.installationPose.z = z;
    setting.installationPose.pitch = pitch;
    setting.minFilterHeight = low;
    setting.maxFilterHeight = high;
    return setting;
}

const double quarterPi = std::atan(1.0);
const double diagonal = std::sqrt(2.0);

TEST(DepthScanFlattening, plain_keeps_the_nearest_usable_range_per_column)
{
    const DepthCameraFrame frame = frameOf({{2.0f, 3.0f, 0.1f}, {1.5f, 5.0f, 4.5f}});
    FlattenedScan scan;
    ASSERT_TRUE(flattenDepthScan(scan, frame));
    ASSERT_EQ(scan.size(), 3u);
    EXPECT_FLOAT_EQ(scan[0].dist, 1.5 * diagonal);  // the nearer of two rows, along the 45-degree ray
    EXPECT_FLOAT_EQ(scan[0].angle, quarterPi);
    EXPECT_EQ(scan[1].dist, 3.0f);  // on the axis: exactly the depth
    EXPECT_EQ(scan[1].angle, 0.0f);
    EXPECT_EQ(scan[2].dist, 0.0f);  // nothing in range: the column keeps its initial bearing
    EXPECT_EQ(scan[2].angle, -0.5f);
    for (const auto& point : scan) {
        EXPECT_EQ(point.height, 0.0f);
        EXPECT_EQ(point.safe_distance, 0.0f);
    }
}

// The plain form pixel by pixel, as a record keeps its nearest range.
FlattenedScan plainPixelByPixel(const DepthCameraFrame& frame)
{
    FlattenedScan records(static_cast<std::size_t>(frame.width));
    for (int k = 0; k < frame.width; ++k)
        records[k].angle = frame.maxBearing - static_cast<float>(k) * (frame.maxBearing - frame.minBearing) /
                                                  static_cast<float>(frame.width - 1);
    for (int row = 0; row < frame.height; ++row) {
        for (int column = 0; column < frame.width; ++column) {
            const float depth = frame.depths[row * frame.width + column];
            const float bearing = -std::atan((static_cast<float>(column) - frame.cx) / frame.fx);
            if (!(depth >= frame.minRange && depth <= frame.maxRange) || !(std::fabs(bearing) < static_cast<float>(M_PI / 2)))
                continue;
            const float range = depth / std::cos(bearing);
            FlattenedScanPoint& record = records[column];
            if (record.dist <= frame.minRange || record.dist > range) {
                record.dist = range;
                record.angle = bearing;
            }
        }
    }
    return records;
}

TEST(DepthScanFlattening, plain_matches_the_pixel_by_pixel_walk)
{
    // On the middle column a depth at the minimum is held, then given up for
    // a farther one; holes and depths out of range are passed over.
    const float hole = std::nanf("");
    DepthCameraFrame frame = frameOf({{0.2f, 5.0f, 0.2f, 1.0f, hole},
                                      {hole, 0.1f, 3.0f, 0.5f, 2.0f},
                                      {4.0f, 0.7f, 3.5f, hole, 4.1f},
                                      {1.5f, 0.3f, 4.5f, 0.2f, 0.25f}});
    DepthCameraFrame sideways = frame;
    sideways.fx = 1e-30f;  // every column but the middle one looks along the image plane
    for (const DepthCameraFrame& f : {frame, sideways}) {
        FlattenedScan scan;
        ASSERT_TRUE(flattenDepthScan(scan, f));
        const FlattenedScan expected = plainPixelByPixel(f);
        ASSERT_EQ(scan.size(), expected.size());
        for (std::size_t c = 0; c < expected.size(); ++c) {
            EXPECT_EQ(scan[c].dist, expected[c].dist) << "column " << c << " fx " << f.fx;
            EXPECT_EQ(scan[c].angle, expected[c].angle) << "column " << c << " fx " << f.fx;
        }
    }
    FlattenedScan scan;
    ASSERT_TRUE(flattenDepthScan(scan, frame));
    EXPECT_EQ(scan[2].dist, 3.0f);
}

TEST(DepthScanFlattening, frames_the_geometry_cannot_take_are_refused)
{
    FlattenedScan scan{FlattenedScanPoint{}};
    DepthCameraFrame single = frameOf({{1.0f}, {1.0f}});
    EXPECT_FALSE(flattenDepthScan(scan, single));
    EXPECT_TRUE(scan.empty());
    EXPECT_FALSE(flattenDepthScanLevel(scan, single, cameraAt(0.5, 0, 0, 2)));

    DepthCameraFrame cut = frameOf({{1.0f, 1.0f, 1.0f}});
    cut.depths.pop_back();
    EXPECT_FALSE(flattenDepthScan(scan, cut));
    EXPECT_FALSE(flattenDepthScanTilted(scan, cut, cameraAt(0.5, 0.3, 0, 2)));

    DepthCameraFrame flatView = frameOf({{1.0f, 1.0f, 1.0f}});
    flatView.upperViewLimit = 0.0f;  // pitch 0 + 0: no tangent to divide by
    EXPECT_FALSE(flattenDepthScanLevel(scan, flatView, cameraAt(0.5, 0, 0, 2)));
    flatView.upperViewLimit = -0.3f;
    EXPECT_FALSE(flattenDepthScanTilted(scan, flatView, cameraAt(0.5, 0.3, 0, 2)));
}

TEST(DepthScanFlattening, level_keeps_points_inside_the_height_band_with_their_height_and_visible_distance)
{
    // Row 0 looks 45 degrees up, row 2 45 degrees down; the camera is level at 0.5 m.
    const DepthCameraFrame frame = frameOf({{0.3f, 0.0f, 1.0f}, {0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.3f}});
    FlattenedScan scan;
    ASSERT_TRUE(flattenDepthScanLevel(scan, frame, cameraAt(0.5, 0, 0.1f, 1.15f)));
    ASSERT_EQ(scan.size(), 3u);

    EXPECT_EQ(scan[1].dist, 2.0f);  // at the camera's height: distance exact, visible from the minimum range
    EXPECT_EQ(scan[1].height, 0.5f);
    EXPECT_EQ(scan[1].safe_distance, 0.2f);

    EXPECT_FLOAT_EQ(scan[0].height, 0.8);  // 0.3 m up at 45 degrees
    EXPECT_FLOAT_EQ(scan[0].dist, 0.3 * diagonal);
    EXPECT_FLOAT_EQ(scan[0].angle, quarterPi);
    EXPECT_FLOAT_EQ(scan[0].safe_distance, 0.3 / std::tan(0.5));

    // 1.0 m up (1.5 m) is above the band: only the point below counts.
    EXPECT_FLOAT_EQ(scan[2].height, 0.2);
    EXPECT_FLOAT_EQ(scan[2].dist, 0.3 * diagonal);
    EXPECT_FLOAT_EQ(scan[2].safe_distance, 0.3 / std::tan(0.5));

    DepthCameraSetting upsideDown = cameraAt(0.5, 0, 0.1f, 1.15f);
    upsideDown.inversion = true;
    ASSERT_TRUE(flattenDepthScanLevel(scan, frame, upsideDown));
    EXPECT_FLOAT_EQ(scan[0].height, 0.2);
    EXPECT_FLOAT_EQ(scan[2].height, 0.8);
}

TEST(DepthScanFlattening, morphology_filter_removes_a_lone_pixel)
{
    const DepthCameraFrame frame = frameOf({{0, 0, 0, 0}, {0, 2.0f, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    DepthCameraSetting setting = cameraAt(0.5, 0, -10.0f, 10.0f);
    FlattenedScan scan;
    ASSERT_TRUE(flattenDepthScanLevel(scan, frame, setting));
    EXPECT_GT(scan[1].dist, 0.0f);
    setting.enableUseMorphologyFilter = true;
    ASSERT_TRUE(flattenDepthScanLevel(scan, frame, setting));
    for (const auto& point : scan)
        EXPECT_EQ(point.dist, 0.0f);
}

// The filter cell by cell: the cell itself first, then each neighbour short
// of the last row and column.
std::vector<float> openedCellByCell(const std::vector<float>& in, int width, int height)
{
    const auto pass = [&](const std::vector<float>& source, bool minimum) {
        std::vector<float> result(source.size());
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                float value = source[row * width + column];
                for (int r = std::max(row - 1, 0); r <= row + 1 && r < height - 1; ++r)
                    for (int c = std::max(column - 1, 0); c <= column + 1 && c < width - 1; ++c)
                        value = minimum ? std::min(value, source[r * width + c])
                                        : std::max(value, source[r * width + c]);
                result[row * width + column] = value;
            }
        }
        return result;
    };
    return pass(pass(in, true), false);
}

TEST(DepthScanFlattening, opening_matches_the_cell_by_cell_filter_at_edges_and_holes)
{
    const float hole = std::nanf("");
    for (const auto& [width, height] : {std::pair{3, 3}, std::pair{4, 3}, std::pair{7, 5}}) {
        std::vector<float> depths(static_cast<std::size_t>(width * height));
        for (std::size_t i = 0; i < depths.size(); ++i)
            depths[i] = i % 5 == 2 ? hole : static_cast<float>((i * 7) % 11) * 0.25f;
        DepthScanWorkspace workspace;
        const std::vector<float>& opened = openDepths(depths, width, height, workspace);
        const std::vector<float> expected = openedCellByCell(depths, width, height);
        ASSERT_EQ(opened.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (std::isnan(expected[i]))
                EXPECT_TRUE(std::isnan(opened[i])) << width << "x" << height << " at " << i;
            else
                EXPECT_EQ(opened[i], expected[i]) << width << "x" << height << " at " << i;
        }
    }
}

TEST(DepthScanFlattening, tilted_fills_a_one_degree_grid_cut_to_the_columns_bearings)
{
    const double pitch = 0.2;
    const DepthCameraFrame frame = frameOf({{0, 0, 0}, {0, 1.0f, 0}, {0, 0, 0}});
    FlattenedScan scan;
    ASSERT_TRUE(flattenDepthScanTilted(scan, frame, cameraAt(0.5, pitch, -1.0f, 2.0f)));
    // Columns at +-45 degrees: bins 45 to 135.
    ASSERT_EQ(scan.size(), 91u);
    EXPECT_NEAR(scan.front().angle, quarterPi, 1e-5);
    EXPECT_NEAR(scan.back().angle, -quarterPi, 1e-5);
    const FlattenedScanPoint& centre = scan[45];  // bin 90
    EXPECT_EQ(centre.angle, 0.0f);
    EXPECT_FLOAT_EQ(centre.dist, std::cos(pitch));
    EXPECT_FLOAT_EQ(centre.height, 0.5 - std::sin(pitch));
    // Outside the band the camera sees at its minimum range: the larger of
    // the slope term and the distance below the lower view limit.
    const double h = 0.5 - std::sin(pitch);
    const double slope = std::tan(pitch) * (h - 0.5) + 0.2 / std::cos(pitch);
    EXPECT_NEAR(centre.safe_distance, std::max(slope, (0.5 - h) / std::fabs(std::tan(pitch - 0.5))), 1e-6);
    for (std::size_t k = 0; k < scan.size(); ++k) {
        if (k != 45) {
            EXPECT_EQ(scan[k].dist, 0.0f) << k;
        }
    }
}

TEST(DepthScanFlattening, tilted_bins_stay_on_the_grid_and_an_impossible_pitch_gives_nothing)
{
    DepthCameraFrame frame = frameOf({{1.0f, 1.0f}});
    frame.cx = 0;
    frame.fx = 1e-30f;  // the second column's ray rounds to beyond 90 degrees
    FlattenedScan scan;
    ASSERT_TRUE(flattenDepthScanTilted(scan, frame, cameraAt(0.5, 0.3, -5.0f, 5.0f)));
    EXPECT_LE(scan.size(), 180u);
    ASSERT_TRUE(flattenDepthScanTilted(scan, frame, cameraAt(0.5, 1.6, -5.0f, 5.0f)));
    EXPECT_TRUE(scan.empty());
}

TEST(DepthScanFlattening, transform_moves_points_into_the_robot_frame_and_corrects_visible_distances)
{
    const auto point = [](float dist, float angle) { return FlattenedScanPoint{dist, angle, 0.3f, 1.0f}; };
    FlattenedScan atOrigin{point(1, 0), point(0, 3)};
    transformScanToRobot(0, 0, M_PI / 2, atOrigin);
    EXPECT_FLOAT_EQ(atOrigin[0].angle, static_cast<float>(M_PI / 2));
    EXPECT_FLOAT_EQ(atOrigin[1].angle, 3 + M_PI / 2 - 2 * M_PI);
    EXPECT_EQ(atOrigin[0].dist, 1.0f);
    EXPECT_EQ(atOrigin[0].safe_distance, 1.0f);

    struct Case {
        double x, y, yaw;
        double dist, angle, safe;
    } const cases[] = {
        // The visible distance grows by the camera's offset along its view, or
        // shrinks when the camera looks back towards the origin.
        {0.2, 0, 0, 1.2, 0, 1.2},          // in front of the origin, looking ahead
        {-0.3, 0, 0, 0.7, 0, 0.7},         // behind it, looking ahead
        {0.2, 0, M_PI, 0.8, M_PI, 0.8},    // in front, looking back
        {0, 0.5, M_PI / 2, 1.5, M_PI / 2, 1.5},  // to the left, looking left
    };
    for (const Case& c : cases) {
        FlattenedScan scan{point(1, 0), point(0, 0.25f)};
        transformScanToRobot(c.x, c.y, c.yaw, scan);
        EXPECT_FLOAT_EQ(scan[0].dist, c.dist) << c.x << " " << c.yaw;
        EXPECT_FLOAT_EQ(std::fabs(scan[0].angle), c.angle) << c.x << " " << c.yaw;
        EXPECT_FLOAT_EQ(scan[0].safe_distance, c.safe) << c.x << " " << c.yaw;
        EXPECT_EQ(scan[1].dist, 0.0f);  // nothing seen: only turned
        EXPECT_FLOAT_EQ(scan[1].angle, normalizeAngle(static_cast<float>(0.25 + c.yaw)));
        EXPECT_EQ(scan[1].safe_distance, 1.0f);
    }
}

TEST(DepthScanFlattening, angles_normalise_into_minus_pi_to_pi)
{
    EXPECT_FLOAT_EQ(normalizeAngle(0.5f), 0.5);
    EXPECT_FLOAT_EQ(normalizeAngle(4.0f), 4.0 - 2 * M_PI);
    EXPECT_FLOAT_EQ(normalizeAngle(-4.0f), -4.0 + 2 * M_PI);
    EXPECT_NEAR(normalizeAngle(7.0f * 3.14159265f), -3.14159265, 1e-5);
}

} // namespace
} // namespace vemo::robot_platforms::detail
