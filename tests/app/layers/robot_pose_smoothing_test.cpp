/*
 * Pins one step of pose smoothing: a stored pose and a target go in, the next pose to store comes
 * out. The function is called again with its own result, so the loops below act as successive
 * frames. Position and heading approach the target by halves and then snap exactly onto it, which
 * is what lets a caller test for arrival with ==.
 */
#include "layers/robot_pose_smoothing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo::kairon::pilot_deck::test {
namespace {

core::Pose at(double x, double y, double z, double yaw) { return core::Pose{x, y, z, yaw, 0, 0}; }

TEST(RobotPoseSmoothingTest, each_frame_halves_the_distance_or_snaps_within_a_millimetre)
{
    struct Case {
        const char* label;
        core::Pose stored, target, next;
    };
    const Case cases[] = {
        {"halved", at(0, 0, 0, 0), at(2, -4, 1, 1), at(1, -2, 0.5, 0.5)},
        {"0.002 m is halved", at(0, 0, 0, 0), at(0.002, 0, 0, 0), at(0.001, 0, 0, 0)},
        {"0.0005 m is taken at once", at(1, 1, 1, 0), at(1.0005, 1, 1, 0), at(1.0005, 1, 1, 0)},
        {"0.0005 rad is taken at once", at(0, 0, 0, 1), at(0, 0, 0, 1.0005), at(0, 0, 0, 1.0005)},
        {"arrived stays", at(3, 4, 0.1, 2), at(3, 4, 0.1, 2), at(3, 4, 0.1, 2)},
        {"the short way back", at(0, 0, 0, 0.5), at(0, 0, 0, -0.5), at(0, 0, 0, 0)},
    };
    // Exact comparison works here because halving a double only changes its exponent: 0.002 / 2 is
    // the very value of the literal 0.001.
    for (const Case& c : cases) EXPECT_EQ(smoothRobotPose(c.stored, c.target), c.next) << c.label;
}

TEST(RobotPoseSmoothingTest, pitch_and_roll_keep_their_stored_values)
{
    const core::Pose next = smoothRobotPose(core::Pose{0, 0, 0, 0, 0.25, -0.5}, core::Pose{1, 0, 0, 0, 1, 1});
    EXPECT_EQ(next.pitch, 0.25);
    EXPECT_EQ(next.roll, -0.5);
}

// From +3.1 to -3.1 is 0.083 rad forward across ±π, not 6.2 rad back.
TEST(RobotPoseSmoothingTest, the_heading_turns_across_pi_and_snaps_onto_the_target_value)
{
    // The step is about 0.0832 rad. Seven halvings leave 0.00065, so with a limit of 0.001 the
    // eighth frame snaps, inside the bound of 10.
    const double step = 2 * 3.141592653589793 - 6.2;
    core::Pose pose = at(0, 0, 0, 3.1);
    pose = smoothRobotPose(pose, at(0, 0, 0, -3.1));
    EXPECT_NEAR(pose.yaw, 3.1 + step / 2, 1e-12);
    int frames = 1;
    while (pose.yaw != -3.1 && frames < 20) {
        EXPECT_GT(pose.yaw, 3.1);  // runs up past π, never back down
        pose = smoothRobotPose(pose, at(0, 0, 0, -3.1));
        ++frames;
    }
    EXPECT_EQ(pose.yaw, -3.1);
    EXPECT_LT(frames, 10);
}

TEST(RobotPoseSmoothingTest, a_standing_robot_is_reached_within_a_few_frames_and_then_held)
{
    const core::Pose target = at(5, -3, 0.1, 1.2);
    core::Pose pose;
    int frames = 0;
    // A 5 m gap takes 13 halvings to shrink to 0.0006 m and a 14th frame to snap.
    while (!(pose == target) && frames < 30) {
        pose = smoothRobotPose(pose, target);
        ++frames;
    }
    EXPECT_EQ(pose, target);
    EXPECT_LT(frames, 15);
    EXPECT_EQ(smoothRobotPose(pose, target), target);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
