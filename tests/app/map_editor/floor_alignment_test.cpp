/*
 * Checks the arithmetic and text parsing that align one floor's map with another. Elevator areas
 * become poses keyed by their id, a transform carries the reference floor's poses over to another
 * floor, and the prediction is compared with the poses found there. The transform itself comes
 * from a tool's output line or a stored JSON entry.
 */
#include "map_editor/floor_alignment.h"

#include "core/pi.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

using vemo::core::pi;
using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

core::Pose at(double x, double y, double yaw = 0)
{
    core::Pose pose;
    pose.x = x;
    pose.y = y;
    pose.yaw = yaw;
    return pose;
}

// A null id leaves the metadata entry out, while an empty string stores an empty one; the two
// cases are treated differently by elevatorIdsOf().
RectangleArea elevator(float sx, float sy, float ex, float ey, const char* id)
{
    RectangleArea area(core::Vector2f(sx, sy), core::Vector2f(ex, ey), 0.8f, ArtifactUsage::ElevatorArea);
    if (id != nullptr) area.metadata["elevator_id"] = id;
    return area;
}

TEST(FloorAlignment, an_elevator_faces_from_its_end_to_its_start)
{
    // The position is the middle of the two ends, here (1, 0). The rectangle runs from (2, 0) to
    // (0, 0), so looking from end to start means along positive x, yaw 0.
    const core::Pose forward = elevatorPoseOf(core::OrientedRect(2, 0, 0, 0, 1));
    EXPECT_DOUBLE_EQ(forward.x, 1);
    EXPECT_DOUBLE_EQ(forward.y, 0);
    EXPECT_DOUBLE_EQ(forward.yaw, 0);
    const core::Pose backward = elevatorPoseOf(core::OrientedRect(0, 0, 2, 0, 1));
    EXPECT_DOUBLE_EQ(backward.x, 1);
    EXPECT_NEAR(backward.yaw, pi, 1e-6);
}

TEST(FloorAlignment, elevator_poses_skip_unnamed_areas_and_keep_the_first_of_an_id)
{
    // The first B has its centre at x = 1; the later one at 11 must not replace it. A lies between
    // -2 and -4, at -3. The two areas in between have an empty and a missing id and give no pose.
    const std::vector<RectangleArea> areas{elevator(0, 0, 2, 0, "B"), elevator(4, 4, 6, 4, ""),
                                           elevator(8, 0, 8, 2, nullptr), elevator(10, 0, 12, 0, "B"),
                                           elevator(-2, 0, -4, 0, "A")};
    const ElevatorPoses poses = elevatorPosesOf(areas);
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_DOUBLE_EQ(poses.at("B").x, 1);
    EXPECT_DOUBLE_EQ(poses.at("A").x, -3);
    EXPECT_EQ(elevatorIdsOf(areas), (QStringList{"B", "", "B", "A"})) << "an empty id counts, a missing one not";
}

TEST(FloorAlignment, wrap_to_range_cases)
{
    // The range includes its low bound and excludes its high one. Several turns may be needed: -7
    // pi + 0.5 plus three times 2 pi gives -pi + 0.5. Swapped bounds act as if in order, and a
    // range of zero width returns the value unchanged.
    struct Case {
        const char* name;
        double low, high, value, wrapped;
    } const cases[] = {
        {"inside stays", -pi, pi, 1.5, 1.5},
        {"low bound stays", -pi, pi, -pi, -pi},
        {"high bound wraps to low", -pi, pi, pi, -pi},
        {"above wraps", -pi, pi, 4, 4 - 2 * pi},
        {"far below wraps", -pi, pi, -7 * pi + 0.5, -pi + 0.5},
        {"bounds swapped", pi, -pi, 4, 4 - 2 * pi},
        {"empty range gives the value", 1, 1, 5, 5},
    };
    for (const auto& c : cases) EXPECT_NEAR(wrapToRange(c.low, c.high, c.value), c.wrapped, 1e-9) << c.name;
}

TEST(FloorAlignment, prediction_without_transform_is_the_reference)
{
    const ElevatorPoses reference{{"A", at(1, 3, 3.5)}, {"B", at(-2, 4, 0.5)}, {"C", at(9, 9)}};
    const ElevatorPoses floor{{"A", at(1, 3)}, {"B", at(-2, 4)}};
    // An empty transform changes no position, but the yaw is still wrapped: 3.5 becomes about
    // -2.78.
    const ElevatorPoses predicted = predictElevators({}, reference, floor);
    ASSERT_EQ(predicted.size(), 2u) << "C is not on the floor";
    EXPECT_NEAR(predicted.at("A").x, 1, 1e-6);
    EXPECT_NEAR(predicted.at("A").y, 3, 1e-6);
    EXPECT_NEAR(predicted.at("A").yaw, 3.5 - 2 * pi, 1e-6) << "wrapped into [-pi, pi)";
    EXPECT_NEAR(predicted.at("B").yaw, 0.5, 1e-6);
}

TEST(FloorAlignment, a_rotated_transform_predicts_and_checks_within_one_metre)
{
    const FloorTransform t{1, 2, float(pi / 2)};
    const ElevatorPoses reference{{"A", at(1, 3, 3)}};
    const ElevatorPoses near{{"A", at(1.9, 0)}};
    // The transform is applied inversely: (1, 3) minus (1, 2) is (0, 1), and turning that by -pi /
    // 2 gives (1, 0). The yaw loses the same angle.
    const ElevatorPoses predicted = predictElevators(t, reference, near);
    EXPECT_NEAR(predicted.at("A").x, 1, 1e-5);
    EXPECT_NEAR(predicted.at("A").y, 0, 1e-5);
    EXPECT_NEAR(predicted.at("A").yaw, 3 - pi / 2, 1e-6);
    // The prediction's yaw is about 1.43 and the found one is 0, so a difference in heading does
    // not prevent agreement.
    EXPECT_TRUE(elevatorsAgree(predicted, near)) << "0.9 m off";
    EXPECT_FALSE(elevatorsAgree(predicted, {{"A", at(1, -1.1)}})) << "1.1 m off";

    // Subtracting a yaw of -1 from 3 gives 4, which leaves the range and is wrapped to about
    // -2.28.
    const ElevatorPoses turned = predictElevators({0, 0, -1}, reference, near);
    EXPECT_NEAR(turned.at("A").yaw, 4 - 2 * pi, 1e-6);
}

TEST(FloorAlignment, tool_line_cases)
{
    // Goodness and transform are read independently: a line may have one without the other. The
    // triple needs parentheses in the right order and exactly three parts, but a part that is
    // empty or no number counts as 0 instead of spoiling the line.
    struct Case {
        const char* name;
        const char* line;
        float goodness;
        bool parsed;
        float x, y, yaw;
    } const cases[] = {
        {"goodness and triple", "[0.25] (0.5, -1, 0.1)\n", 0.25f, true, 0.5f, -1, 0.1f},
        {"no blanks", "score [0.9](1.5,-2,0.25)", 0.9f, true, 1.5f, -2, 0.25f},
        {"two numbers", "[0.9] (1, 2)", 0.9f, false, 0, 0, 0},
        {"four numbers", "[0.9] (1, 2, 3, 4)", 0.9f, false, 0, 0, 0},
        {"a part that is no number is 0", "[0.9] (1, abc, 3)", 0.9f, true, 1, 0, 3},
        {"an empty part is 0", "[0.9] (1,, 3)", 0.9f, true, 1, 0, 3},
        {"a line without numbers", "done\n", 0, false, 0, 0, 0},
        {"no parentheses but commas", "[0.9] 1, 2, 3", 0.9f, false, 0, 0, 0},
        {"closing before opening", "[0.9] ) 1, 2, 3 (", 0.9f, false, 0, 0, 0},
        {"goodness not a number", "[good] (1, 2, 3)", 0, true, 1, 2, 3},
    };
    for (const auto& c : cases) {
        const TransformToolLine out = parseTransformToolLine(c.line);
        EXPECT_FLOAT_EQ(out.goodness, c.goodness) << c.name;
        // Ends the test on a mismatch, so that the optional is not dereferenced empty below.
        ASSERT_EQ(bool(out.transform), c.parsed) << c.name;
        if (!c.parsed) continue;
        EXPECT_FLOAT_EQ(out.transform->x, c.x) << c.name;
        EXPECT_FLOAT_EQ(out.transform->y, c.y) << c.name;
        EXPECT_FLOAT_EQ(out.transform->z, c.yaw) << c.name;
    }
}

TEST(FloorAlignment, transform_entry_cases)
{
    struct Case {
        const char* name;
        const char* text;
        bool read;
        float x, y, yaw;
    } const cases[] = {
        {"all three", "{\"x\":1.5,\"y\":-2,\"z\":0.25}\n", true, 1.5f, -2, 0.25f},
        {"a missing member is 0", "{\"y\":3}", true, 0, 3, 0},
        {"a string member", "{\"x\":\"1\"}", false, 7, 8, 9},
        {"not an object", "[1, 2, 3]", false, 7, 8, 9},
        {"not JSON", "x=1", false, 7, 8, 9},
    };
    for (const auto& c : cases) {
        // The odd start values tell a failed read, which must leave all three alone, from a member
        // missing in a valid object, which is set to 0. The transform's z holds the yaw.
        FloorTransform t{7, 8, 9};
        EXPECT_EQ(readTransform({{"transform", c.text}}, "transform", t), c.read) << c.name;
        EXPECT_FLOAT_EQ(t.x, c.x) << c.name;
        EXPECT_FLOAT_EQ(t.y, c.y) << c.name;
        EXPECT_FLOAT_EQ(t.z, c.yaw) << c.name;
    }
    FloorTransform untouched{7, 8, 9};
    EXPECT_FALSE(readTransform({}, "transform", untouched));
    EXPECT_FLOAT_EQ(untouched.x, 7);
}

TEST(FloorAlignment, order_reads_as_stoi_does)
{
    int order = -1;
    EXPECT_TRUE(readFloorOrder("2", order));
    EXPECT_EQ(order, 2);
    // Leading blanks are skipped and text after the digits is ignored. Without leading digits, or
    // with a number too large for an int, the result is false.
    EXPECT_TRUE(readFloorOrder(" 12abc", order));
    EXPECT_EQ(order, 12);
    EXPECT_FALSE(readFloorOrder("x", order));
    EXPECT_FALSE(readFloorOrder("", order));
    EXPECT_FALSE(readFloorOrder("99999999999", order));
}

} // namespace
} // namespace vemo::kairon::pilot_deck
