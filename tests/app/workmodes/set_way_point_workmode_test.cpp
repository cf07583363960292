/*
 * Drives the way point workmode with simulated mouse input and checks which move commands reach
 * the connected robot's controller. The host turns presses, moves and releases into workmode
 * events, and the tests read the outcome back as journal text, as the x values of the last way
 * points or as the painted polyline. A click ends in one moveToLocation, a drag in one moveTo that
 * carries a point count. The view starts at 100 pixels to the metre, so pixel 150 stands for 1.5 m
 * until a test changes the zoom.
 */
#include "workmodes/set_way_point_workmode.h"

#include "support/app/workspace_host.h"

#include <QPainterPath>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Texts = std::vector<std::string>;
// Both commands are read together, so a test also fails when a click sends a stroke's command or
// the other way round.
const Texts wayPointMoves{"moveToLocation", "moveTo"};

class SetWayPointWorkmodeTest : public testing::Test {
protected:
    SetWayPointWorkmodeTest()
    {
        host.robots->connectRobot();
        host.workspace->pushWorkmode(workmode);
    }
    Texts sent() const { return host.robots->controller()->journalOf(wayPointMoves); }
    // A left drag through the points, 15 pixels (0.15 m) apart from `from` along x.
    void stroke(QPoint from, int steps, int step = 15)
    {
        // Leaves the button down, so a test can look at the unfinished stroke before it releases.
        // The moves start one step past the press: from x 100 with 3 steps they land on 115, 130
        // and 145.
        host.press(Qt::LeftButton, from);
        for (int i = 1; i <= steps; ++i) host.move(from + QPoint(i * step, 0), Qt::LeftButton);
    }
    std::vector<QPoint> polyline() const
    {
        // Reads the first overlay alone and rounds its path elements to whole pixels; with nothing
        // painted the result is empty.
        const auto painted = host.workspace->overlayPolylinesForPainting();
        std::vector<QPoint> points;
        if (painted.empty()) return points;
        for (int i = 0; i < painted[0].path.elementCount(); ++i)
            points.push_back(QPointF(painted[0].path.elementAt(i)).toPoint());
        return points;
    }
    std::vector<double> sentXs() const
    {
        std::vector<double> xs;
        for (const auto& point : host.robots->controller()->lastWayPoints()) xs.push_back(point.x);
        return xs;
    }

    // Must stay declared before workmode, whose initializer already uses host.workspace.
    WorkspaceHost host;
    boost::shared_ptr<SetWayPointWorkmode> workmode = boost::make_shared<SetWayPointWorkmode>(host.workspace);
};

TEST_F(SetWayPointWorkmodeTest, a_click_sends_one_appended_precise_milestone_move)
{
    EXPECT_TRUE(host.click(Qt::LeftButton, QPoint(150, 250)));
    EXPECT_EQ(sent(), (Texts{"moveToLocation 1.5 2.5 0x13"}));
}

// The click still counts as handled although its pixel has no map position; what must not happen
// is a move to a made-up place.
TEST_F(SetWayPointWorkmodeTest, a_click_off_the_map_sends_nothing)
{
    host.view.setDeadRegion(QRect(0, 0, 50, 50));
    EXPECT_TRUE(host.click(Qt::LeftButton, QPoint(10, 10)));
    EXPECT_TRUE(sent().empty());
}

// With points 0.15 m apart, three steps make 0.45 m and are skipped, while the fourth makes 0.60 m
// and is kept. So 1.15 is followed by 1.75, 2.35 and 2.95, and the stroke's end at 3.40 lies just
// 0.45 m past the last kept point.
TEST_F(SetWayPointWorkmodeTest, a_stroke_is_thinned_to_points_more_than_half_a_metre_apart)
{
    stroke(QPoint(100, 100), 16);  // the trail starts at the first move: 2.25 m from x 1.15
    EXPECT_TRUE(host.release(Qt::LeftButton, QPoint(340, 100)));
    EXPECT_EQ(sent(), (Texts{"moveTo 4 0x13"}));
    const std::vector<double> xs = sentXs();
    ASSERT_EQ(xs.size(), 4u);
    const double expected[] = {1.15, 1.75, 2.35, 2.95};  // the last 0.45 m are not sent
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(xs[i], expected[i], 1e-5) << i;
    EXPECT_TRUE(polyline().empty()) << "the release clears the stroke";
}

TEST_F(SetWayPointWorkmodeTest, a_stroke_shorter_than_half_a_metre_sends_its_first_point)
{
    stroke(QPoint(100, 100), 3);
    host.release(Qt::LeftButton, QPoint(145, 100));
    EXPECT_EQ(sent(), (Texts{"moveTo 1 0x13"}));
    // An exact comparison, so the literal has to be a float: 1.15f widened to double is not the
    // same number as 1.15.
    EXPECT_EQ(sentXs(), (std::vector<double>{1.15f}));
}

// Press and release share a pixel, so comparing these two alone would take the drag for a click.
// The three moves lie at least 1 m apart, so thinning keeps them all.
TEST_F(SetWayPointWorkmodeTest, a_stroke_back_to_its_start_pixel_is_still_a_stroke)
{
    host.press(Qt::LeftButton, QPoint(100, 100));
    host.move(QPoint(200, 100), Qt::LeftButton);
    host.move(QPoint(200, 200), Qt::LeftButton);
    host.move(QPoint(100, 100), Qt::LeftButton);
    host.release(Qt::LeftButton, QPoint(100, 100));
    EXPECT_EQ(sent(), (Texts{"moveTo 3 0x13"}));
}

TEST_F(SetWayPointWorkmodeTest, trail_points_off_the_map_join_no_stroke)
{
    // The rectangle covers pixels 150 to 249, which is why a point at exactly 2.5 m is allowed
    // below.
    host.view.setDeadRegion(QRect(150, 0, 100, 600));
    stroke(QPoint(100, 100), 15);
    host.release(Qt::LeftButton, QPoint(325, 100));
    const std::vector<double> xs = sentXs();
    ASSERT_FALSE(xs.empty());
    for (double x : xs) EXPECT_TRUE(x < 1.5 || x >= 2.5) << x << " lies under the dead region";
    for (const QPoint& point : polyline()) EXPECT_FALSE(point.x() >= 150 && point.x() < 250);
}

TEST_F(SetWayPointWorkmodeTest, holding_the_right_button_stops_adding_points)
{
    stroke(QPoint(100, 100), 3);
    const size_t drawn = polyline().size();
    EXPECT_EQ(drawn, 3u);
    host.press(Qt::RightButton, QPoint(145, 100));
    // The left button stays down in these moves, so they would extend the stroke if the right
    // button did not hold it back.
    for (int i = 1; i <= 5; ++i) host.move(QPoint(145 + 15 * i, 100), Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(polyline().size(), drawn);
    EXPECT_EQ(polyline().back(), QPoint(145, 100));
    EXPECT_FALSE(host.view.cameraCalls().empty()) << "the right drag pans the camera meanwhile";
}

TEST_F(SetWayPointWorkmodeTest, zooming_during_a_stroke_redraws_the_same_map_points_at_their_new_pixels)
{
    stroke(QPoint(100, 100), 3);
    EXPECT_EQ(polyline(), (std::vector<QPoint>{{115, 100}, {130, 100}, {145, 100}}));
    // The stroke is kept in metres: at 200 pixels to the metre 1.15, 1.30 and 1.45 m move to 230,
    // 260 and 290. The move after it adds its own pixel 300 as a fourth point.
    host.view.setPixelsPerMetre(200);
    host.move(QPoint(300, 200), Qt::LeftButton);
    EXPECT_EQ(polyline(), (std::vector<QPoint>{{230, 200}, {260, 200}, {290, 200}, {300, 200}}));
}

// Calls the workmode directly, without the host, because the subject is the return value: false
// leaves the event to others.
TEST_F(SetWayPointWorkmodeTest, other_buttons_and_plain_moves_fall_through)
{
    WorkmodeMouseEvent right;
    right.button = WorkmodeMouseButton::Right;
    EXPECT_FALSE(workmode->onMousePress(right));
    EXPECT_FALSE(workmode->onMouseRelease(right));
    EXPECT_FALSE(workmode->onMouseDrag(right, {}));
    EXPECT_FALSE(workmode->onMouseMove(right));
    EXPECT_FALSE(workmode->onMouseReserved(right));
    EXPECT_FALSE(workmode->onWheel(right));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
