// The tour of the robot's logs and sensor map: the audit log shows the
// robot's records, the peer log streams the robot's lines, and the sensor map
// layer draws the robot's eyeshot grid once shown. Pictures: e2e_tour_audit_log.png,
// e2e_tour_peer_log.png, e2e_tour_sensor_map.png.
#include "program/tour_fixture.h"

#include <gtest/gtest.h>

#include "support/simulated_robot/simulated_logs.h"

#include "features/system_resource/operation_audit_log.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;

// The docked panels' own ground; a list's scroll groove is darker.
const QRgb panelGround = qRgb(45, 45, 45);

// The names the audit log's Level column gives the robot's levels.
QString auditLevelName(int32_t level)
{
    static const QStringList names = {"Critical", "Major", "Minor", "Trivial"};
    return level >= 0 && level < names.size() ? names[level] : "NULL";
}

// The names the peer log gives the levels of the robot's log lines.
QString peerLogLevelName(int32_t level)
{
    static const QStringList names = {"DEBUG", "INFO", "WARN", "ERROR", "FATAL"};
    return level >= 0 && level < names.size() ? names[level] : "NULL";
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
    const auto audit = program.widgets().waitFor(named("Audit Log", mainWindowTitle));
    ASSERT_TRUE(audit) << shoot("audit_log_no_table").toStdString();
    EXPECT_EQ(audit->items, QStringList()) << "records before Get Log";
    const auto held = robotSide().ask<std::vector<::vemo::features::system_resource::OperationAuditLog>>(
        [&](auto done) { robotSide().client().getOperationAuditLogs(done); });
    ASSERT_EQ(held.size(), 3u);
    // Get Log stands above the table, in its panel.
    const auto get = program.widgets().find([&](const ShownWidget& widget) {
        return widget.text == "Get Log" && widget.geometry.bottom() < audit->geometry.top() &&
               widget.geometry.left() < audit->geometry.center().x() && widget.geometry.right() > audit->geometry.left();
    });
    ASSERT_TRUE(get) << shoot("audit_log_no_get").toStdString();
    click(get->geometry.center());
    const auto records = program.widgets().waitFor([&](const ShownWidget& widget) {
        return named("Audit Log", mainWindowTitle)(widget) && widget.items.size() == int(held.size());
    });
    shoot("audit_log");
    ASSERT_TRUE(records) << "the robot's records are not shown";
    for (size_t i = 0; i < held.size(); ++i) {
        const QStringList cells = records->items[int(i)].split('\t');
        const QStringList expected = {QString::fromStdString(held[i].peer_ip), QString::fromStdString(held[i].source),
                                      auditLevelName(held[i].level), QString::fromStdString(held[i].timestampstr),
                                      QString::fromStdString(held[i].content)};
        const QString read = cells.join(" | ");
        std::cout << "audit log: row " << i << " reads \"" << records->items[int(i)].toStdString() << "\", the robot holds \""
                  << expected.join(" | ").toStdString() << "\"\n";
        EXPECT_EQ(read.toStdString(), expected.join(" | ").toStdString()) << "row " << i;
    }

    ASSERT_NO_FATAL_FAILURE(pressRobotButton("Debug", 2));  // Peer Log
    // The robot streams a line a second, "tick <n>: <state>", from the onlineslam source, each at its own level.
    using pilotdeck::test::SimulatedLogs;
    const auto streamed = [](const QString& row) -> int64_t {
        const QStringList cells = row.split('\t');
        if (cells.size() != 3 || cells[0] != "onlineslam") return -1;
        const int64_t number = cells[2].section(':', 0, 0).section(' ', 1).toLongLong();
        return cells[2].toStdString() == SimulatedLogs::line(number) &&
                       cells[1] == peerLogLevelName(SimulatedLogs::level(number))
                   ? number
                   : -1;
    };
    const auto lines = [&](const ShownWidget& table) {
        std::vector<int64_t> numbers;
        for (const QString& row : table.items) numbers.push_back(streamed(row));
        return numbers;
    };
    const auto first = program.widgets().waitFor([&](const ShownWidget& widget) {
        return named("Peer Log", mainWindowTitle)(widget) && !widget.items.isEmpty();
    });
    ASSERT_TRUE(first) << shoot("peer_log_no_lines").toStdString();
    const int64_t last = lines(*first).back();
    const auto later = program.widgets().waitFor([&](const ShownWidget& widget) {
        return named("Peer Log", mainWindowTitle)(widget) && !widget.items.isEmpty() && lines(widget).back() > last;
    });
    shoot("peer_log");
    ASSERT_TRUE(later) << "the peer log stopped streaming after line " << last;
    std::cout << "peer log: the newest row reads \"" << later->items.last().toStdString() << "\", the robot streamed \""
              << SimulatedLogs::line(lines(*later).back()) << "\" at level " << SimulatedLogs::level(lines(*later).back())
              << "\n";
    // Every row is a line the robot streamed, in the robot's order, none left out.
    const std::vector<int64_t> numbers = lines(*later);
    for (size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_GT(numbers[i], 0) << "row " << i << " is no line of the robot's: " << later->items[int(i)].toStdString();
        if (i > 0) {
            EXPECT_EQ(numbers[i], numbers[i - 1] + 1) << "row " << i;
        }
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
