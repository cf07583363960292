// The tour of the frame grabber: the simulated lidar, added by hand from the
// Lidars panel as a TCP server on 127.0.0.1, opens its scan view, which shows
// no scan while the lidar is not scanning, and Start has the lidar scan and
// the view draw the room's walls as its scan shows them. Pictures:
// e2e_tour_lidar_*.png.
#include "program/tour_fixture.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;

// The scan view's points.
int scanRed(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            count += qRed(pixel) > 180 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
        }
    return count;
}

// What the simulated lidar said last of its scanning: "scanning" or "not scanning".
QString lidarSays(const QString& output)
{
    const int scanning = output.lastIndexOf(" scanning\n");
    if (scanning < 0) return QString();
    return output.mid(scanning - 4, 4) == " not" ? "not scanning" : "scanning";
}

class TourLidar : public TourFixture {
protected:
    FakePeerProcess lidar{data + ".lidar", "PILOTDECK_FAKE_LIDAR", "--tcp"};
};

TEST_F(TourLidar, ConnectsToTheSimulatedLidarAndShowsItsScan)
{
    ASSERT_TRUE(lidar.start()) << lidar.output().toStdString();
    // The scan view takes the live view's place: its left edge, measured while the map shows.
    const QRect view = liveView();
    ASSERT_FALSE(view.isEmpty()) << shoot("lidar_no_view").toStdString();
    ASSERT_NO_FATAL_FAILURE(connectLidarByHand(lidar.port(), "lidar"));

    // The scan view opens as the workspace's tab over the live map; until
    // Start the lidar does not scan and the view shows no scan.
    const auto start = program.widgets().waitFor(named("Start Scan", mainWindowTitle), 60s);
    ASSERT_TRUE(start) << shoot("lidar_no_scan_view").toStdString();
    const QRect scanArea(QPoint(view.left() + 100, mainWindow.geometry.top() + 250), QSize(1300, 800));
    ASSERT_TRUE(program.widgets().sync()) << "the program did not handle the input in time";
    shoot("lidar_connected");
    EXPECT_EQ(lidarSays(lidar.output()).toStdString(), "not scanning") << lidar.output().toStdString();
    EXPECT_EQ(scanRed(grabScreen(scanArea)), 0) << "a scan before Start";
    click(start->geometry.center());
    EXPECT_TRUE(waitUntil([&] { return lidarSays(lidar.output()) == "scanning"; }))
        << "the lidar was not asked to scan: " << lidar.output().toStdString();
    const QImage scan = waitForPicture(scanArea, [](const QImage& picture) { return scanRed(picture) > 300; });
    shoot("lidar_scan");
    EXPECT_GT(scanRed(scan), 300) << "the scan view shows no scan";
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
