/*
 * Checks how a workspace turns map points into widget pixels and back, and how overlay shapes and
 * cursors set through it come out on the view. Each test builds its own WorkspaceHost, acts on the
 * workspace and reads the result from the workspace or from the view behind it. Overlay shapes are
 * stored first, then handed out with pens and brushes ready for painting, and paintOverlay draws
 * them on a QImage whose pixels are compared.
 */
#include "support/app/overlay_painting.h"
#include "support/app/screenshot.h"
#include "support/app/workspace_host.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vemo::kairon::pilot_deck::test {
namespace {

using vemo::kairon::pilot_deck::test::screenshotPath;

TEST(WorkspaceGeometry, map_to_screen_adds_a_half_and_truncates_toward_zero)
{
    WorkspaceHost host;
    struct Case {
        MapPoint map;
        QPoint expected;
    };
    // The cases imply 100 pixels per map unit. 0.125 gives 12.5 + 0.5 = 13, while -0.125 gives
    // -12.5 + 0.5 = -12; rounding half away from zero would give -13. -0.037 gives -3.2, cut to -3
    // where a floor would give -4.
    for (const Case& c : {Case{{0.125f, -0.125f}, {13, -12}}, Case{{-0.037f, 0.004f}, {-3, 0}},
                          Case{{1.0f, 2.0f}, {100, 200}}}) {
        QPoint widget;
        EXPECT_TRUE(host.workspace->mapToScreen(c.map, widget));
        EXPECT_EQ(widget, c.expected) << c.map.x << ", " << c.map.y;
    }
}

TEST(WorkspaceGeometry, points_the_view_cannot_convert_report_false_and_leave_the_out_point)
{
    WorkspaceHost host;
    host.view.setDeadRegion(QRect(0, 0, 50, 50));
    // A value no conversion here would produce, so a write on the failing path shows up.
    QPoint widget(-7, -7);
    EXPECT_FALSE(host.workspace->mapToScreen({0.1f, 0.1f}, widget));
    EXPECT_EQ(widget, QPoint(-7, -7));
    MapPoint map;
    EXPECT_FALSE(host.workspace->screenToMap({10, 10}, map));
    // 250 lies outside the 50 pixel dead region, so the same call now succeeds: 250 / 100 = 2.5
    // and 75 / 100 = 0.75.
    EXPECT_TRUE(host.workspace->screenToMap({250, 75}, map));
    EXPECT_FLOAT_EQ(map.x, 2.5f);
    EXPECT_FLOAT_EQ(map.y, 0.75f);
}

TEST(WorkspaceGeometry, zoom_and_size_are_the_view_s)
{
    WorkspaceHost host;
    host.view.setZoomFactor(2);
    EXPECT_FLOAT_EQ(host.workspace->viewZoom(), 2);
    EXPECT_EQ(host.workspace->viewSize(), QSize(800, 600));
    EXPECT_EQ(host.workspace->mapToGlobal({3, 4}), host.view.viewWidget()->mapToGlobal(QPoint(3, 4)));
}

TEST(WorkspaceOverlay, a_rectangle_is_drawn_up_from_its_bottom_edge_and_filled_one_pixel_larger)
{
    WorkspaceHost host;
    const int marks = host.view.overlayMarks();
    // The last four numbers are left, bottom, width and height, so the top edge is 50 - 20 = 30.
    host.workspace->addOverlayRect(OverlayRect{0xFFFF0000, 1.5f, 0xFF0000FF, 10, 50, 30, 20});
    const auto rects = host.workspace->overlayRectsForPainting();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect, QRectF(10, 30, 30, 20));
    EXPECT_DOUBLE_EQ(rects[0].pen.widthF(), 1.5);
    EXPECT_EQ(rects[0].pen.color(), QColor(255, 0, 0, 255));
    EXPECT_EQ(rects[0].brush.style(), Qt::SolidPattern);

    QImage image(60, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintOverlay(painter, *host.workspace, 1);
    painter.end();
    // The fill covers x 10 to 40 and y 30 to 50 inclusive, 31 by 21 pixels for a 30 by 20
    // rectangle.
    EXPECT_EQ(image.pixelColor(40, 50), QColor(Qt::blue)) << "the fill reaches (41, 51) exclusive";
    EXPECT_EQ(image.pixelColor(41, 51), QColor(Qt::white));

    host.workspace->clearOverlayRects();
    EXPECT_TRUE(host.workspace->overlayRectsForPainting().empty());
    // Two marks fit one for the add and one for the clear; reading the list and painting leave the
    // count alone.
    EXPECT_EQ(host.view.overlayMarks(), marks + 2);
}

TEST(WorkspaceOverlay, a_polyline_pen_takes_the_whole_part_of_its_width)
{
    WorkspaceHost host;
    host.workspace->addOverlayPolyline(OverlayPolyline{0xFF00FF00, 2.5f, {{0, 0}, {10, 0}, {10, 10}}});
    host.workspace->addOverlayPolyline(OverlayPolyline{0xFF00FF00, 0.5f, {{0, 0}, {5, 5}}});
    host.workspace->addOverlayPolyline(OverlayPolyline{0xFF00FF00, 3, {}});
    const auto polylines = host.workspace->overlayPolylinesForPainting();
    ASSERT_EQ(polylines.size(), 3u);
    // 2.5 is cut to 2 and 0.5 to 0, which Qt draws as a one pixel cosmetic line. The rectangle pen
    // above keeps its fraction.
    EXPECT_EQ(polylines[0].pen.width(), 2);
    EXPECT_EQ(polylines[0].path.elementCount(), 3);
    EXPECT_EQ(polylines[1].pen.width(), 0);
    // A polyline without points still takes its place in the list, with an empty path.
    EXPECT_TRUE(polylines[2].path.isEmpty());
    host.workspace->clearOverlayPolylines();
    EXPECT_TRUE(host.workspace->overlayPolylinesForPainting().empty());
}

TEST(WorkspaceCursor, every_table_shape_reads_back_and_the_pixmap_cross_reads_arrow)
{
    WorkspaceHost host;
    for (int value = 0; value <= 17; ++value) {
        SCOPED_TRACE(value);
        host.workspace->setCursorShape(static_cast<WorkspaceCursor>(value));
        // Value 2 is set as a pixmap cursor, whose Qt shape is BitmapCursor, so it cannot be
        // mapped back and reads as 0.
        EXPECT_EQ(static_cast<int>(host.workspace->cursorShape()), value == 2 ? 0 : value);
    }
    host.workspace->setCursorShape(WorkspaceCursor::Cross);
    const QCursor cross = host.view.viewWidget()->cursor();
    EXPECT_EQ(cross.shape(), Qt::BitmapCursor);
    EXPECT_FALSE(cross.pixmap().isNull()) << "the cross image is a resource of the application";
    EXPECT_EQ(cross.hotSpot(), QPoint(16, 16));

    // Leaves a shape other than the arrow in place, so the arrow below must come from the unknown
    // value 99.
    host.workspace->setCursorShape(WorkspaceCursor::PointingHand);
    host.workspace->setCursorShape(static_cast<WorkspaceCursor>(99));
    EXPECT_EQ(host.view.viewWidget()->cursor().shape(), Qt::ArrowCursor);
}

TEST(WorkspaceOverlay, screenshot_of_a_rubber_band_and_a_way_point_stroke_at_zoom_2)
{
    WorkspaceHost host;
    host.view.setZoomFactor(2);
    IWorkspace& workspace = *host.workspace;
    workspace.addOverlayRect(OverlayRect{0xFFA60909, 1, 0x40A60909, 120, 380, 260, 190});
    OverlayPolyline stroke{0xFF1E90FF, 2.9f, {}};
    // 41 points run from x 430 to 730 while y swings up from 420 to about 161.
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        const double y = 420 - 260 * t + 60 * std::sin(t * 6.3);
        stroke.points.push_back(QPoint(static_cast<int>(430 + 300 * t), static_cast<int>(y)));
    }
    workspace.addOverlayPolyline(stroke);

    QImage image(800, 600, QImage::Format_ARGB32);
    image.fill(QColor(127, 127, 127));
    QPainter painter(&image);
    // A map-like backdrop: free space and walls, so the overlay reads as it does over a map.
    painter.fillRect(QRect(60, 60, 680, 480), QColor(235, 235, 235));
    painter.setPen(QPen(QColor(20, 20, 20), 4));
    painter.drawRect(QRect(60, 60, 680, 480));
    painter.drawLine(400, 60, 400, 300);
    painter.drawLine(400, 380, 740, 380);
    paintOverlay(painter, *host.workspace, host.workspace->viewZoom());
    painter.end();

    const QString path = screenshotPath("workspace_overlay.png");
    ASSERT_TRUE(image.save(path)) << path.toStdString();
    // The top is 380 - 190 = 190, with the position unscaled at zoom 2.
    EXPECT_EQ(image.pixelColor(120, 190), QColor(0xA6, 0x09, 0x09)) << "the rubber band's top-left corner";
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
