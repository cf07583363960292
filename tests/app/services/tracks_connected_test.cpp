/*
 * Checks three small helpers against worked cases: where two track segments meet, the conversion
 * to polar coordinates, and wide-character formatting into a fixed buffer. Out arguments and
 * buffers start with marker values, so the tests also show what a failed call leaves behind. The
 * tests share no state.
 */
#include "services/format_bounded.h"
#include "services/polar.h"
#include "services/tracks_connected.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>

namespace vemo::kairon::pilot_deck {
namespace {

TEST(SegmentsMeet, end_points_meet_first_then_the_crossing_point)
{
    using core::Vector2f;
    struct Case {
        const char* name;
        Vector2f a, b, c, d;
        bool meet;
        Vector2f at;
    };
    // The near cases expect the first segment's own end point: with C at 0.005 the answer is still
    // (0, 0), not a point halfway. Where no meeting is expected, the 9, 9 put in beforehand must
    // survive the call.
    const Case cases[] = {
        {"A near C", {0, 0}, {1, 0}, {0.005f, 0}, {0, 1}, true, {0, 0}},
        {"B near D", {0, 0}, {1, 0}, {3, 3}, {1, 0.005f}, true, {1, 0}},
        {"T-junction", {0, 0}, {2, 0}, {1, 0}, {1, 1}, true, {1, 0}},
        {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false, {9, 9}},
        {"degenerate", {0, 0}, {0, 0}, {0, 1}, {1, 1}, false, {9, 9}},
        {"lines cross outside the segments", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false, {9, 9}},
    };
    for (const Case& c : cases) {
        Vector2f at(9, 9);
        EXPECT_EQ(segmentsMeetAt(c.a, c.b, c.c, c.d, trackMeetTolerance, at), c.meet) << c.name;
        EXPECT_NEAR(at.x(), c.at.x(), 1e-6) << c.name;
        EXPECT_NEAR(at.y(), c.at.y(), 1e-6) << c.name;
    }
}

TEST(ToPolar, gives_radius_and_angle_in_all_four_quadrants)
{
    struct Case {
        double x, y, r, theta;
    };
    // The angle is signed, so the lower quadrants come out negative: (-1, -1) gives -3π/4, not
    // 5π/4.
    const Case cases[] = {{3, 4, 5, std::atan2(4.0, 3.0)},
                          {-1, 1, std::sqrt(2.0), 3 * M_PI / 4},
                          {-1, -1, std::sqrt(2.0), -3 * M_PI / 4},
                          {1, -1, std::sqrt(2.0), -M_PI / 4},
                          {0, 0, 0, 0}};
    for (const Case& c : cases) {
        const Polar p = toPolar(c.x, c.y);
        EXPECT_DOUBLE_EQ(p.r, c.r) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(p.theta, c.theta) << c.x << "," << c.y;
    }
}

TEST(FormatBounded, always_terminates_and_reports_truncation)
{
    wchar_t buffer[8];
    std::wmemset(buffer, L'#', 8);
    // Seven characters and the terminator fill the eight places exactly. Bumper#12 has nine
    // characters, so that call must cut the text and return -1.
    EXPECT_EQ(formatBounded(buffer, 8, L"Sonar#%d", 3), 7);
    EXPECT_EQ(std::wstring(buffer), L"Sonar#3");

    std::wmemset(buffer, L'#', 8);
    EXPECT_EQ(formatBounded(buffer, 8, L"Bumper#%d", 12), -1);
    EXPECT_EQ(buffer[7], L'\0');
    EXPECT_LT(std::wcslen(buffer), 8u);

    EXPECT_EQ(formatBounded(buffer, 8, L"%ls", L"ab"), 2);
    EXPECT_EQ(std::wstring(buffer), L"ab");

    buffer[0] = L'#';
    EXPECT_EQ(formatBounded(buffer, 0, L"x"), -1);
    EXPECT_EQ(buffer[0], L'#') << "capacity 0 writes nothing";
    EXPECT_EQ(formatBounded(nullptr, 8, L"x"), -1);
}

} // namespace
} // namespace vemo::kairon::pilot_deck
