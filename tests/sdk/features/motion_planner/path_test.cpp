/*
 * Checks that copied Path handles work on one point list, that a default Path refuses access, and
 * that MoveOptions gathers flag bits and tests them together.
 */
#include "features/motion_planner/path.h"
#include "features/motion_planner/move_options.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vemo::features::motion_planner {
namespace {

TEST(Path, copies_share_the_points_and_null_refuses_access) {
    const Path path({{1, 2, 0}, {3, 4, 0}});
    const Path copy = path;
    // The handle is const but its points are not: constness stops at the handle, so the push shows
    // through both copies.
    copy.getPoints().push_back({5, 6, 0});
    EXPECT_EQ(3u, path.getPoints().size());
    EXPECT_EQ(&path.getPoints(), &copy.getPoints());
    EXPECT_TRUE(Path().isNull());
    EXPECT_THROW(Path().getPoints(), std::logic_error);
}

TEST(MoveOptions, flags_accumulate_and_has_flag_needs_every_bit) {
    MoveOptions options;
    options.addFlag(0x8);
    options.addFlag(0x80);
    EXPECT_EQ(0x88, options.flags);
    EXPECT_EQ(0, options.mode);
    EXPECT_TRUE(options.hasFlag(0x88));
    // 0x89 adds bit 0x1 to the two bits that were set, and one missing bit is enough for false.
    EXPECT_FALSE(options.hasFlag(0x89));
    const MoveOptions given(2, 0x1);
    EXPECT_EQ(2, given.mode);
    EXPECT_FALSE(given.speed_ratio || given.fail_retry_count || given.yaw || given.acceptable_precision);
}

} // namespace
} // namespace vemo::features::motion_planner
