// The dot string, the notifier's signals and the painted item: parsing, the
// nearest-angle search and a paint into an image.
#include "framegrabber/scan/lidar_data_notifier.h"
#include "framegrabber/scan/lidar_dot_string.h"
#include "framegrabber/scan/scan_view_painted_item.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vemo::kairon::pilot_deck::formatDots;
using vemo::kairon::pilot_deck::LidarScanPoint;
using vemo::kairon::pilot_deck::parseDots;
using vemo::kairon::pilot_deck::ScanViewPaintedItem;

// Checks the text form of a scan and the item that draws it. formatDots writes points as
// "angle,distance,quality" joined by semicolons and parseDots reads them back; paintDots takes
// such a string, keeps its points and, when asked to, selects one and returns its description. The
// search and paint tests call setParams first, because screen positions depend on the centre,
// start angle and scale.
TEST(LidarDotString, formats_six_significant_digits_without_a_trailing_separator)
{
    EXPECT_EQ(formatDots({{47, 10.5f, 1000.0f}, {0, 11.0f, 2000.25f}}), "10.5,1000,47;11,2000.25,0");
    EXPECT_EQ(formatDots({}), "");
    // Six digits lose detail: 359.99994 comes out as 360, and a large distance turns to exponent
    // form.
    EXPECT_EQ(formatDots({{255, 359.99994f, 123456789.0f}}), "360,1.23457e+08,255");
    EXPECT_EQ(formatDots({{1, 0.125f, 12345.6f}}), "0.125,12345.6,1");
}

TEST(LidarDotString, reads_parts_of_exactly_three_fields)
{
    struct Row {
        const char* text;
        std::vector<std::array<float, 3>> points;
    };
    // A part with two or four fields is dropped whole, while an unreadable number in a part of
    // three reads as 0. Quality wraps at 256, so 300 gives 44, but -1 gives 0.
    const Row rows[] = {
        {"10,500,3;;x,1", {{10, 500, 3}}},
        {"", {}},
        {";;", {}},
        {"1,2,3,4;5,6,7", {{5, 6, 7}}},
        {"x,2,300;1.5,abc,-1", {{0, 2, 44}, {1.5f, 0, 0}}},
        {"10.5,1000,47;11,2000.25,0;", {{10.5f, 1000, 47}, {11, 2000.25f, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const auto points = parseDots(row.text);
        ASSERT_EQ(points.size(), row.points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_FLOAT_EQ(points[i].angle, row.points[i][0]);
            EXPECT_FLOAT_EQ(points[i].distance, row.points[i][1]);
            EXPECT_EQ(points[i].quality, row.points[i][2]);
        }
    }
}

TEST(ScanViewPaintedItem, selects_the_point_and_describes_it)
{
    ScanViewPaintedItem item;
    EXPECT_EQ(item.paintDots("10,500,3;;x,1", true, 0, 0), "A: 10.0\nD: 500.0");
    EXPECT_EQ(item.selectedIndex(), 0);
    EXPECT_EQ(item.points().size(), 1u);
    EXPECT_EQ(item.paintDots("", true, 0, 0), "");
    EXPECT_TRUE(item.points().empty());
    // With selection off the index is -1, although the point itself is kept.
    EXPECT_EQ(item.paintDots("10,500,3", false, 0, 0), "");
    EXPECT_EQ(item.selectedIndex(), -1);
}

TEST(ScanViewPaintedItem, finds_the_nearest_angle_on_one_revolution)
{
    ScanViewPaintedItem item;
    item.setParams(-90, 200, 10000, false, false, 100, 100);
    std::vector<LidarScanPoint> revolution;
    for (int i = 0; i < 360; ++i) revolution.push_back({0, static_cast<float>(i) + 0.5f, 3000});
    item.paintDots(formatDots(revolution), false, 0, 0);
    const double pi = 3.14159265358979323846;
    for (const int degrees : {5, 45, 90, 179, 200, 300, 355}) {
        SCOPED_TRACE(degrees);
        // Screen direction of a point: start angle plus its own angle.
        const double a = (degrees + 0.3 - 90) * pi / 180.0;
        const int found = item.nearestPoint(100 + 50 * std::cos(a), 100 + 50 * std::sin(a));
        // For 45 the position lies at 45.3 degrees and point 45 at 45.5, so the index equals the
        // degree; one step of error is allowed. The plain difference works because no tested angle
        // is near the wrap at 360.
        EXPECT_LE(std::abs(found - degrees), 1);
    }
}

TEST(ScanViewPaintedItem, paints_the_selection_blue_the_rest_red_and_the_blind_zone)
{
    ScanViewPaintedItem item;
    item.setDotWidth(5);
    // 100 pixels stand for a range of 1000 around (120, 120): distance 800 lands 80 pixels right
    // at x 200, distance 500 at 180 degrees lands 50 pixels left at x 70.
    item.setParams(0, 100, 1000, false, true, 120, 120);
    // Point 0 straight right (selected), point 1 straight left at half range.
    item.paintDots("0,800,10;180,500,10", true, 200, 121);
    ASSERT_EQ(item.selectedIndex(), 0);
    QImage image(240, 240, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        item.paint(&painter);
    }
    const QColor selected = image.pixelColor(200, 120);
    EXPECT_EQ(selected, QColor(0, 122, 204)) << selected.name().toStdString();
    const QColor other = image.pixelColor(70, 120);
    EXPECT_EQ(other, QColor(204, 0, 0)) << other.name().toStdString();
    // The pie spans 225 to 315 degrees counter-clockwise: below the centre on screen.
    bool hatched = false;
    // A hatch leaves gaps, so one dark pixel anywhere in a 20 by 20 square about 80 pixels below
    // the centre is enough.
    for (int x = 110; x < 130 && !hatched; ++x)
        for (int y = 190; y < 210 && !hatched; ++y) hatched = image.pixelColor(x, y) == QColor(Qt::darkGray);
    EXPECT_TRUE(hatched);
    EXPECT_EQ(image.pixelColor(120, 30), QColor(Qt::white)) << "nothing above the centre";
}

} // namespace
