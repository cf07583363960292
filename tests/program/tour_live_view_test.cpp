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

    // Lidars panel, Manual Connect, Tcp Server at the simulated lidar's port.
    void connectLidar(int port)
    {
        ASSERT_NO_FATAL_FAILURE(pressRobotButton("File", 0));  // Lidars
        click(onScreen(QPoint(130, mainWindow.geometry.height() - 100)), 3);
        pressKeys({"Down", "Return"});
        const auto dialog = waitForWindow("Connect Lidar");
        ASSERT_TRUE(dialog) << shoot("live_view_no_lidar_dialog").toStdString();
        const QPoint origin = dialog->geometry.topLeft();
        click(origin + QPoint(92, 20));  // Tcp Server
        click(origin + QPoint(200, 62));  // IP
        pressKeys({"ctrl+a"});
        typeText("127.0.0.1");
        pressKeys({"Tab", "ctrl+a"});
        typeText(QString::number(port));
        pressKeys({"Return"});
        ASSERT_TRUE(waitUntilGone("Connect Lidar")) << shoot("live_view_lidar_dialog_stays").toStdString();
    }

    FakePeerProcess lidar{data + ".lidar", "PILOTDECK_FAKE_LIDAR", "--tcp"};
};

TEST_F(TourLiveView, TheRobotTabDrawsTheLiveMapAgainAfterTheLidarTab)
{
    ASSERT_TRUE(lidar.start()) << lidar.output().toStdString();
    const QRect view = liveView();
    ASSERT_FALSE(view.isEmpty()) << shoot("live_view_none").toStdString();
    ASSERT_TRUE(robotSeenMoving(view)) << shoot("live_view_before_lidar").toStdString();
    ASSERT_NO_FATAL_FAILURE(connectLidar(lidar.port()));

    // The scan view's dark ground takes the map's place.
    const QImage opened = waitForPicture(view, [](const QImage& picture) {
        return pixelsNear(picture, qRgb(127, 127, 127), 0) < 1000;
    });
    ASSERT_LT(pixelsNear(opened, qRgb(127, 127, 127), 0), 1000) << shoot("live_view_no_scan_view").toStdString();
    shoot("live_view_lidar_tab");

    // The Robot tab is the row's first, just above the view's blue line.
    const QPoint robotTab(view.left() + 20, view.top() - 16);
    click(robotTab);
    EXPECT_TRUE(robotSeenMoving(view)) << shoot("live_view_stale_after_lidar").toStdString();
    shoot("live_view_after_lidar");

    // The lidar tab's close button: the last mark inside the tab, whose
    // ground colour ends the row of tabs.
    const QRect band(QPoint(view.left(), robotTab.y() - 8), QSize(view.width(), 17));
    const QImage row = grabScreen(band);
    const auto tabGround = [&](int x, int y) { return pixelsNear(row.copy(x, y, 1, 1), qRgb(64, 64, 64), 8) > 0; };
    int tabEnd = row.width() - 1;
    while (tabEnd > 0 && !tabGround(tabEnd, 8)) --tabEnd;
    int mark = tabEnd;
    const auto plain = [&](int x) {
        for (int y = 0; y < row.height(); ++y)
            if (!tabGround(x, y)) return false;
        return true;
    };
    while (mark > 60 && plain(mark)) --mark;
    ASSERT_GT(mark, 60) << shoot("live_view_no_lidar_tab").toStdString();
    // The icon's own pixels, which the button's small area covers.
    QRect icon;
    for (int x = mark - 9; x <= mark; ++x)
        for (int y = 0; y < row.height(); ++y)
            if (!tabGround(x, y)) icon |= QRect(x, y, 1, 1);
    click(band.topLeft() + icon.center());
    // Gone: neither the tab's ground nor the current tab's blue stands there.
    const QImage closed = waitForPicture(QRect(band.topLeft() + QPoint(tabEnd - 1, 8), QSize(1, 1)), [](const QImage& at) {
        return pixelsNear(at, qRgb(64, 64, 64), 8) + pixelsNear(at, qRgb(0, 122, 204), 8) == 0;
    });
    ASSERT_EQ(pixelsNear(closed, qRgb(64, 64, 64), 8) + pixelsNear(closed, qRgb(0, 122, 204), 8), 0)
        << shoot("live_view_lidar_tab_stays").toStdString();
    EXPECT_TRUE(robotSeenMoving(view)) << shoot("live_view_stale_after_lidar_closed").toStdString();
    shoot("live_view_after_lidar_closed");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
