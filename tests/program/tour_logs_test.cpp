// The tour of the robot's logs and sensor map: the audit log shows the
// robot's records, the peer log streams the robot's lines, and the sensor map
// layer draws the robot's eyeshot grid once shown. Pictures: e2e_tour_audit_log.png,
// e2e_tour_peer_log.png, e2e_tour_sensor_map.png.
#include "program/tour_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;

// The log tables' empty rows.
const QRgb tableGround = qRgb(20, 20, 20);
// The docked panels' own ground; a list's scroll groove is darker.
const QRgb panelGround = qRgb(45, 45, 45);

// The text of a table's rows, coloured by its level.
int rowText(const QImage& table)
{
    return textPixels(table, 120);
}


// Greens of the eyeshot grid's lidar cells, drawn see-through over the map.
int eyeshotGreen(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            count += qGreen(pixel) > qRed(pixel) + 60 && qGreen(pixel) > qBlue(pixel) + 30 && qGreen(pixel) < 230;
        }
    return count;
}

// The Layers panel's rows, top to bottom, as the plug-ins add their layers.
constexpr int layerRowHeight = 27;
constexpr int layerRows = 29;
constexpr int lidarEyeshotRow = 21;

class TourLogs : public TourFixture {
protected:
    QRect layersScrollBar() const
    {
        const QRect view = liveView();
        if (view.isEmpty()) return QRect();
        const QPoint from(mainWindow.geometry.left(), mainWindow.geometry.center().y());
        const QImage docks = grabScreen(QRect(from, QPoint(view.left() - 1, mainWindow.geometry.bottom())));
        const int ground = qGray(panelGround);
        for (int x = docks.width() - 1; x >= 0; --x)
            for (int y = 0; y < docks.height();) {
                while (y < docks.height() && std::abs(qGray(docks.pixel(x, y)) - ground) <= 3) ++y;
                const int first = y;
                int groove = 0;
                for (; y < docks.height() && std::abs(qGray(docks.pixel(x, y)) - ground) > 3; ++y)
                    groove += qGray(docks.pixel(x, y)) < ground;
                if (groove > 2 * layerRowHeight) return QRect(from + QPoint(x, first), QSize(1, y - first));
            }
        return QRect();
    }

    // Shows the lidar eyeshot layer from the Layers panel: its list scrolled
    // to the top, then down by whole wheel steps of three rows to that row.
    void showLidarEyeshotLayer() const
    {
        click(liveView().topLeft() + QPoint(35, 251));  // the view's layer settings
        // The list's scroll bar: the column nearest the view, in the left docks' lower
        // half, whose run of pixels unlike the panel's ground holds the groove,
        // darker than the ground, for more than two rows.
        QRect bar;
        waitUntil([&] { return (bar = layersScrollBar()).height() > 2 * layerRowHeight; });
        ASSERT_GT(bar.height(), 2 * layerRowHeight) << saveScreen("e2e_tour_sensor_map_no_layers").toStdString();
        const QPoint list(bar.left() - 120, bar.center().y());
        xdotool({"mousemove", "--sync", QString::number(list.x()), QString::number(list.y())});
        for (int step = 0; step < 12; ++step) xdotool({"click", "4"});
        for (int step = 0; step < lidarEyeshotRow / 3; ++step) xdotool({"click", "5"});
        const int visible = bar.height() / layerRowHeight;
        const int top = std::min(lidarEyeshotRow / 3 * 3, layerRows - visible);
        click(QPoint(list.x(), bar.top() + layerRowHeight * (lidarEyeshotRow - top) + layerRowHeight / 2));
    }


    // The log tables docked below the view, left to right, on the screen.
    QVector<QRect> logTables() const
    {
        const QRect lower(mainWindow.geometry.left(), mainWindow.geometry.center().y(), mainWindow.geometry.width(),
                          mainWindow.geometry.height() / 2);
        QVector<QRect> tables;
        for (const QRect& table : patchesNear(grabScreen(lower), tableGround, 1, 40000))
            tables.append(table.translated(lower.topLeft()));
        std::sort(tables.begin(), tables.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
        return tables;
    }

    QVector<QRect> waitForTables(int count) const
    {
        QVector<QRect> tables;
        waitUntil([&] { return (tables = logTables()).size() == count; });
        return tables;
    }
};

TEST_F(TourLogs, ShowsTheAuditRecordsStreamsThePeerLogAndDrawsTheSensorMap)
{
    const int greenBefore = eyeshotGreen(grabScreen(liveView()));
    ASSERT_NO_FATAL_FAILURE(showLidarEyeshotLayer());
    const QImage eyeshot = waitForPicture(liveView(), [&](const QImage& picture) {
        return eyeshotGreen(picture) > greenBefore + 500;
    });
    shoot("sensor_map");
    EXPECT_GT(eyeshotGreen(eyeshot), greenBefore + 500) << "the sensor map shows no eyeshot cells";

    ASSERT_NO_FATAL_FAILURE(pressRobotButton("Debug", 1));  // Audit Log
    auto tables = waitForTables(1);
    ASSERT_EQ(tables.size(), 1) << shoot("audit_log_no_table").toStdString();
    EXPECT_EQ(rowText(grabScreen(tables[0])), 0) << "records before Get Log";
    // Get Log stands above the table's head, at the panel's left.
    click(QPoint(tables[0].left() + 35, tables[0].top() - 47));
    const QImage records = waitForPicture(tables[0], [](const QImage& picture) { return rowText(picture) > 200; });
    shoot("audit_log");
    EXPECT_GT(rowText(records), 200) << "no audit records shown";

    ASSERT_NO_FATAL_FAILURE(pressRobotButton("Debug", 2));  // Peer Log
    tables = waitForTables(2);
    ASSERT_EQ(tables.size(), 2) << shoot("peer_log_no_table").toStdString();
    // The robot writes a line a second: the rows fill, then move on.
    const QImage first = waitForPicture(tables[1], [](const QImage& picture) { return rowText(picture) > 100; });
    ASSERT_GT(rowText(first), 100) << shoot("peer_log_no_lines").toStdString();
    const QImage later = waitForPicture(tables[1], [&](const QImage& picture) { return picture != first; });
    shoot("peer_log");
    EXPECT_NE(later, first) << "the peer log stopped streaming";
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
