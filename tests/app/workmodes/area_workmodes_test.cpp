/*
 * Checks how a point on an oriented rectangle turns into a handle, how a drag step on that handle
 * reshapes the rectangle, and how two mouse-driven workmodes act on the robot's areas and docks.
 * The handle tests call the geometry directly: hitArea yields a grab, and dragArea takes it with a
 * step, returns the new rectangle and may change the grab's handle. The workmode tests hand press,
 * drag and release straight to one workmode and read the outcome from a callback or the
 * controller's journal. In the fake view 100 pixels are one metre.
 */
#include "workmode_events.h"

#include "support/app/workspace_host.h"
#include "workmodes/erase_home_dock_workmode.h"
#include "workmodes/move_rectangle_area_workmode.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace vemo::kairon::pilot_deck::test {
namespace {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

// Centre line (1, 2)-(3, 2), half width 0.5: x 1 … 3, y 1.5 … 2.5.
const core::OrientedRect level(1, 2, 3, 2, 0.5f);

AreaHandle handleAt(const core::OrientedRect& rect, float x, float y)
{
    return hitArea(rect, core::Vector2f(x, y)).handle;
}

// The expected lists in this file follow this order. The bounds are left out, so a wrong bounding
// box would not be noticed here.
std::vector<float> values(const core::OrientedRect& rect)
{
    return {rect.startX, rect.startY, rect.endX, rect.endY, rect.halfWidth};
}

// The loop runs over the expected list, so a list longer than five would read past the actual
// values and a shorter one would leave the rest unchecked.
void expectNear(const core::OrientedRect& rect, std::vector<float> expected)
{
    const std::vector<float> actual = values(rect);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4) << i;
}

TEST(AreaHandlesTest, the_nine_handles_are_hit_in_their_order)
{
    struct Case {
        float x, y;
        AreaHandle handle;
    };
    // The points go round the border 0.05 m inside it, after the centre, which is 1 m from the
    // ends and 0.5 m from the sides and so hits the body. The last two lie 0.02 m outside and hit
    // nothing.
    const Case cases[] = {
        {2, 2, AreaHandle::Body},
        {1.05f, 2, AreaHandle::StartEnd},
        {1.05f, 1.55f, AreaHandle::StartMinusCorner},
        {2, 1.55f, AreaHandle::MinusSide},
        {2.95f, 1.55f, AreaHandle::EndMinusCorner},
        {2.95f, 2, AreaHandle::EndEnd},
        {2.95f, 2.45f, AreaHandle::EndPlusCorner},
        {2, 2.45f, AreaHandle::PlusSide},
        {1.05f, 2.45f, AreaHandle::StartPlusCorner},
        {0.98f, 2, AreaHandle::None},  // just outside an axis-aligned area
        {2, 2.52f, AreaHandle::None},
    };
    for (const Case& c : cases) EXPECT_EQ(handleAt(level, c.x, c.y), c.handle) << c.x << "," << c.y;
    // Short and thin: near both ends and both sides, the start end and the +W side win.
    const core::OrientedRect small(1, 1, 1.1f, 1, 0.04f);
    // The centre of this area is 0.05 m from both ends and 0.04 m from both sides, so several
    // handles compete for it.
    EXPECT_EQ(handleAt(small, 1.05f, 1.0f), AreaHandle::StartPlusCorner);
    const core::OrientedRect thin(1, 1, 3, 1, 0.04f);
    // Here the ends are 1 m away and both sides 0.04 m, and the tie goes the other way than at a
    // corner.
    EXPECT_EQ(handleAt(thin, 2.0f, 1.0f), AreaHandle::MinusSide) << "between the ends the -W side wins";
}

TEST(AreaHandlesTest, the_side_of_a_turned_area_is_grabbed_just_outside_it)
{
    // Both ends lie d from the centre on each axis, which makes the half length sqrt(0.5 + 0.5) =
    // 1. The probed point, about (1.61, 2.39), is outside the area but inside its axis-aligned
    // bounding box.
    const float d = std::sqrt(0.5f);
    // Centre (2, 2) turned by 45 degrees, length 2, half width 0.5.
    const core::OrientedRect turned(2 - d, 2 - d, 2 + d, 2 + d, 0.5f);
    // 0.05 m beyond the +W side's middle, along the side's normal (-d, d).
    EXPECT_EQ(handleAt(turned, 2 - 0.55f * d, 2 + 0.55f * d), AreaHandle::PlusSide);
}

TEST(AreaHandlesTest, drag_steps_move_stretch_turn_and_resize)
{
    struct Case {
        const char* name;
        AreaHandle handle;
        core::Vector2f step;
        bool locked;
        std::vector<float> expected;
    };
    // A dragged corner moves its end and its side while the opposite side stays. For the end +W
    // corner the side goes from y 2.5 to 3 against 1.5, giving half width 0.75 and centre line y
    // 2.25. The lock holds ends and sides but not corners. In the last case the end would stop at
    // x 1.02, 0.02 m from the start, and the area comes back unchanged.
    const Case cases[] = {
        {"body", AreaHandle::Body, {1, 2}, false, {2, 4, 4, 4, 0.5f}},
        {"end end up", AreaHandle::EndEnd, {0, 1}, false, {1, 2, 3, 3, 0.5f}},
        {"corner end +W", AreaHandle::EndPlusCorner, {0.5f, 0.5f}, false, {1, 2.25f, 3.5f, 2.25f, 0.75f}},
        {"+W side", AreaHandle::PlusSide, {0, 0.5f}, false, {1, 2.25f, 3, 2.25f, 0.75f}},
        {"locked side", AreaHandle::PlusSide, {0, 0.5f}, true, values(level)},
        {"locked end", AreaHandle::StartEnd, {-1, 0}, true, values(level)},
        {"locked corner", AreaHandle::StartMinusCorner, {-0.5f, -0.5f}, true, {0.5f, 1.75f, 3, 1.75f, 0.75f}},
        {"end across the start", AreaHandle::EndEnd, {-1.98f, 0}, false, values(level)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaGrab grab = hitArea(level, c.handle == AreaHandle::PlusSide ? core::Vector2f(2, 2.45f)
                                                                        : core::Vector2f(2, 2));
        // The handle is set by hand, so the cases that press at the centre still drive the handle
        // they name.
        grab.handle = c.handle;
        expectNear(dragArea(level, grab, c.step, c.locked), c.expected);
    }
}

TEST(AreaHandlesTest, a_corner_dragged_across_the_opposite_side_keeps_a_positive_half_width)
{
    AreaGrab grab;
    grab.handle = AreaHandle::EndPlusCorner;
    // The +W side drops from y 2.5 to 1, below the other side at 1.5. The distance of 0.5 gives
    // half width 0.25, and the grab switches sides so that the next step keeps moving the same
    // edge.
    core::OrientedRect rect = dragArea(level, grab, core::Vector2f(0, -1.5f), false);
    EXPECT_GT(rect.halfWidth, 0);
    EXPECT_NEAR(rect.halfWidth, 0.25f, 1e-4);
    EXPECT_EQ(grab.handle, AreaHandle::EndMinusCorner) << "the corner now lies on the -W side";
    // This step continues with the result and the grab of the first. The edge rises from y 1 to
    // 1.49, which would leave a half width of 0.005, so the lower limit of 0.05 applies.
    rect = dragArea(rect, grab, core::Vector2f(0, 0.49f), false);
    EXPECT_NEAR(rect.halfWidth, 0.05f, 1e-4) << "never thinner than 5 cm";
}

// The host is declared before the workmode because the workmode is built from its workspace. The
// callback stores a copy of each reported area, so the tests can compare successive releases.
struct MoveRectangleAreaTest : testing::Test {
    MoveRectangleAreaTest()
    {
        host.robots->connectRobot();
        host.robots->robotData().areas = {RectangleArea(5, level, ArtifactUsage::ForbiddenArea)};
        move->setMovedCallback(4, [this](const RectangleArea& area) { moved.push_back(area); });
    }
    WorkspaceHost host;
    boost::shared_ptr<MoveRectangleAreaWorkmode> move =
        boost::make_shared<MoveRectangleAreaWorkmode>(host.workspace, "owner");
    std::vector<RectangleArea> moved;
};

TEST_F(MoveRectangleAreaTest, a_body_drag_moves_the_highlighted_area_and_every_release_reports_it)
{
    EXPECT_TRUE(move->onMousePress(mouseAt(QPoint(200, 200))));
    EXPECT_EQ(move->grabbed(), AreaHandle::Body);
    // The step of (100, 200) pixels is (1, 2) m and shifts both ends of the centre line by that
    // much.
    EXPECT_TRUE(move->onMouseDrag(dragTo(QPoint(200, 200), QPoint(300, 400)), {}));
    EXPECT_TRUE(move->onMouseRelease(mouseAt(QPoint(300, 400))));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].id, 5u);
    expectNear(moved[0].rect, {2, 4, 4, 4, 0.5f});
    // The point (0.1, 0.1) lies outside the moved area, so nothing is grabbed, yet the release
    // reports the area where the first drag left it.
    move->onMousePress(mouseAt(QPoint(10, 10)));
    move->onMouseRelease(mouseAt(QPoint(10, 10)));
    ASSERT_EQ(moved.size(), 2u) << "also without a grab or a drag";
    expectNear(moved[1].rect, {2, 4, 4, 4, 0.5f});
}

TEST(EraseHomeDockTest, the_left_release_erases_the_docks_in_the_half_open_box)
{
    WorkspaceHost host;
    host.robots->connectRobot();
    const auto dock = [](const char* name, double x, double y) {
        core::PoseEntry entry;
        entry.name = name;
        entry.pose.x = x;
        entry.pose.y = y;
        return entry;
    };
    // The drag below spans x 1 to 2 and y 1 to 2. One dock sits on the lower x border, one inside,
    // and two on the upper borders, which do not belong to the box.
    host.robots->robotData().homeDocks = {dock("min", 1, 1.5), dock("inside", 1.5, 1.5), dock("max", 2, 1.5),
                                          dock("top", 1.5, 2)};
    const auto erase = boost::make_shared<EraseHomeDockWorkmode>(host.workspace);
    const std::vector<std::string> names{"eraseHomeDock"};
    EXPECT_TRUE(erase->onMousePress(mouseAt(QPoint(200, 200))));
    EXPECT_TRUE(erase->onMouseDrag(mouseAt(QPoint(100, 100)), {}));
    EXPECT_EQ(host.workspace->overlayRectsForPainting().size(), 1u);
    EXPECT_TRUE(erase->onMouseRelease(mouseAt(QPoint(100, 100))));
    EXPECT_EQ(host.robots->controller()->journalOf(names),
              (std::vector<std::string>{"eraseHomeDock min 1 1.5", "eraseHomeDock inside 1.5 1.5"}));
    EXPECT_TRUE(host.workspace->overlayRectsForPainting().empty());

    EXPECT_TRUE(erase->onMouseDrag(mouseAt(QPoint(300, 300), WorkmodeMouseButton::Right), {}))
        << "a right drag draws the band from the last left press";
    EXPECT_FALSE(erase->onMouseRelease(mouseAt(QPoint(300, 300), WorkmodeMouseButton::Right)));
    // From here on the journal must stay at two entries: first a press and release at one pixel,
    // then a release whose last argument marks it as off the map.
    erase->onMousePress(mouseAt(QPoint(150, 150)));
    erase->onMouseRelease(mouseAt(QPoint(150, 150)));
    erase->onMousePress(mouseAt(QPoint(100, 100)));
    erase->onMouseRelease(mouseAt(QPoint(300, 300), WorkmodeMouseButton::Left, false));
    EXPECT_EQ(host.robots->controller()->journalOf(names).size(), 2u) << "a click or an off-map release erases nothing";
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
