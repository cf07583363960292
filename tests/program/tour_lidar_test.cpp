// The tour of the frame grabber: the simulated lidar, added by hand from the
// Lidars panel as a TCP server on 127.0.0.1, opens its scan view, and Start
// draws the room's walls as its scan shows them. Pictures: e2e_tour_lidar_*.png.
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
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("File", 0));  // Lidars
    // The panel docks at the bottom of the left column; its empty part offers Manual Connect.
    click(onScreen(QPoint(130, mainWindow.geometry.height() - 100)), 3);
    QStringList before = visibleWindows();
    pressKeys({"Down", "Return"});
    const auto dialog = waitForWindow("Connect Lidar");
    ASSERT_TRUE(dialog) << shoot("lidar_no_dialog").toStdString();
    const QPoint origin = dialog->geometry.topLeft();
    click(origin + QPoint(92, 20));  // Tcp Server
    click(origin + QPoint(200, 62));  // IP
    pressKeys({"ctrl+a"});
    typeText("127.0.0.1");
    pressKeys({"Tab", "ctrl+a"});
    typeText(QString::number(lidar.port()));
    shoot("lidar_connect", dialog->geometry);
    pressKeys({"Return"});
    ASSERT_TRUE(waitUntilGone("Connect Lidar")) << shoot("lidar_dialog_stays").toStdString();

    // The scan view opens as the workspace's tab over the live map's grey ground;
    // Start (its fourth button) lets the scan in.
    const QRect scanArea(QPoint(view.left() + 100, mainWindow.geometry.top() + 250), QSize(1300, 800));
    const QImage opened = waitForPicture(scanArea, [](const QImage& picture) {
        return pixelsNear(picture, qRgb(127, 127, 127), 0) < 1000;
    });
    ASSERT_LT(pixelsNear(opened, qRgb(127, 127, 127), 0), 1000) << shoot("lidar_no_scan_view").toStdString();
    shoot("lidar_connected");
    click(QPoint(view.left() + 178, mainWindow.geometry.top() + 200));
    const QImage scan = waitForPicture(scanArea, [](const QImage& picture) { return scanRed(picture) > 300; });
    shoot("lidar_scan");
    EXPECT_GT(scanRed(scan), 300) << "the scan view shows no scan";
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
