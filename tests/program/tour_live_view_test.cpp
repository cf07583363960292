// The tour back to the live map: once the simulated lidar's scan view has
// been a tab, the Robot tab draws the live map again, with the robot (which
// laps the room while idle) seen moving, both while the lidar tab is open and
// after it is closed. Pictures: e2e_tour_live_view_*.png.
#include "program/tour_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;

// The robot's round marker on the floor of the live map.
constexpr QRgb robotMarker = qRgb(152, 133, 235);

std::optional<QPoint> robotOn(const QImage& picture, QPoint origin)
{
    const QVector<QRect> patches = patchesNear(picture, robotMarker, 30, 150);
    if (patches.isEmpty()) return std::nullopt;
    const QRect largest = *std::max_element(patches.begin(), patches.end(), [](const QRect& a, const QRect& b) {
        return a.width() * a.height() < b.width() * b.height();
    });
    return origin + largest.center();
}

double pixelsBetween(QPoint a, QPoint b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

class TourLiveView : public TourFixture {
protected:
    // Where the robot's marker stands in the view now; none when it is not drawn.
    std::optional<QPoint> robotNow(const QRect& view) const { return robotOn(grabScreen(view), view.topLeft()); }

    // The marker seen at one place and later at another, as the robot laps the room.
    ::testing::AssertionResult robotSeenMoving(const QRect& view) const
    {
        std::optional<QPoint> first;
        waitUntil([&] { return bool(first = robotNow(view)); }, 30s);
        if (!first) return ::testing::AssertionFailure() << "the live view draws no robot";
        std::optional<QPoint> later;
        waitUntil([&] { return (later = robotNow(view)) && pixelsBetween(*later, *first) > 8; }, 30s);
        if (!later || pixelsBetween(*later, *first) <= 8)
            return ::testing::AssertionFailure() << "the robot's marker stays at (" << first->x() << ", "
                                                 << first->y() << ")";
        return ::testing::AssertionSuccess();
    }

    // The workspace's tab row, the one with the Robot tab.
    std::optional<ShownWidget> workspaceTabs() const
    {
        return program.widgets().find([](const ShownWidget& widget) {
            return widget.className.endsWith("TabBar") && widget.window == mainWindowTitle &&
                   widget.items.contains("Robot") && !widget.items.contains("File");
        });
    }

    FakePeerProcess lidar{data + ".lidar", "PILOTDECK_FAKE_LIDAR", "--tcp"};
};

TEST_F(TourLiveView, TheRobotTabDrawsTheLiveMapAgainAfterTheLidarTab)
{
    ASSERT_TRUE(lidar.start()) << lidar.output().toStdString();
    const QRect view = liveView();
    ASSERT_FALSE(view.isEmpty()) << shoot("live_view_none").toStdString();
    ASSERT_TRUE(robotSeenMoving(view)) << shoot("live_view_before_lidar").toStdString();
    ASSERT_NO_FATAL_FAILURE(connectLidarByHand(lidar.port(), "live_view_lidar"));

    // The scan view becomes the workspace's current tab.
    ASSERT_TRUE(program.widgets().waitFor(named("Start Scan", mainWindowTitle), 60s))
        << shoot("live_view_no_scan_view").toStdString();
    std::optional<ShownWidget> tabs;
    waitUntil([&] { return (tabs = workspaceTabs()) && tabs->items.size() == 2 && tabs->text != "Robot"; });
    ASSERT_TRUE(tabs && tabs->items.size() == 2 && tabs->text != "Robot") << shoot("live_view_no_lidar_tab").toStdString();
    const QString lidarTab = tabs->text;
    shoot("live_view_lidar_tab");

    click(tabs->itemGeometries[tabs->items.indexOf("Robot")].center());
    ASSERT_TRUE(waitUntil([&] { return (tabs = workspaceTabs()) && tabs->text == "Robot"; }))
        << "the Robot tab did not open: " << shoot("live_view_robot_tab_not_opened").toStdString();
    EXPECT_TRUE(robotSeenMoving(view)) << shoot("live_view_stale_after_lidar").toStdString();
    shoot("live_view_after_lidar");

    // The lidar tab's close button, inside its tab.
    const QRect lidarTabArea = tabs->itemGeometries[tabs->items.indexOf(lidarTab)];
    const auto closeButton = program.widgets().find([&](const ShownWidget& widget) {
        return widget.className.contains("Button") && lidarTabArea.contains(widget.geometry);
    });
    ASSERT_TRUE(closeButton) << "the lidar tab has no close button: " << shoot("live_view_no_close").toStdString();
    click(closeButton->geometry.center());
    ASSERT_TRUE(waitUntil([&] { return (tabs = workspaceTabs()) && tabs->items == QStringList{"Robot"}; }))
        << shoot("live_view_lidar_tab_stays").toStdString();
    EXPECT_TRUE(robotSeenMoving(view)) << shoot("live_view_stale_after_lidar_closed").toStdString();
    shoot("live_view_after_lidar_closed");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
