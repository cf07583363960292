// The overlays of the editing workmodes as the map view paints them: a rubber
// band over walls (selected ones in the wall colour) and a map-eraser stroke
// over the explore map with the cells it painted.
#include "workmode_events.h"

#include "controller/grid_map/cell_value_tables.h"
#include "support/app/screenshot.h"
#include "support/app/workspace_host.h"
#include "workmodes/map_eraser_workmode.h"
#include "workmodes/select_workmodes.h"
#include "workmodes/selection_kind.h"

#include <QImage>
#include <QPainter>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Holds a workspace and turns its state into one picture at 100 pixels per metre, the scale the
// mouse pixels of the tests are chosen for. A press at pixel (170, 220) and a wall point at (1.7,
// 2.2) m therefore land on the same spot.
struct EditingScreenshots : testing::Test {
    EditingScreenshots()
    {
        host.robots->connectRobot();
        // A grey map with a free room in the middle, 8 m × 6 m.
        std::vector<int8_t> cells(160 * 120, 0);
        // Columns 20 to 139 and rows 20 to 99 become 127, so the room spans 1 m to 7 m in x and 1
        // m to 5 m in y, with a grey margin of 1 m around it.
        for (int row = 20; row < 100; ++row)
            for (int column = 20; column < 140; ++column) cells[row * 160 + column] = 127;
        grid().mergeCells(0, 0, 0.05f, 160, 120, cells.data());
    }
    robot_platforms::kairon::data::MapManager& grid() { return host.robots->robotData().exploreMap; }

    // The explore map, the walls and the workspace's overlays on an 800 × 600 image.
    QImage paint()
    {
        QImage image(800, 600, QImage::Format_ARGB32);
        image.fill(QColor(40, 40, 40));
        QPainter painter(&image);
        for (int row = 0; row < 120; ++row) {
            for (int column = 0; column < 160; ++column) {
                // Samples the centre of the cell, half of 0.05 m in from its corner; on the corner
                // itself float rounding could give the neighbouring cell.
                const int grey = CellValueTables::instance().greyLevel(grid().getCellAt(column * 0.05f + 0.025f,
                                                                                        row * 0.05f + 0.025f));
                painter.fillRect(column * 5, row * 5, 5, 5, QColor(grey, grey, grey));
            }
        }
        painter.setRenderHint(QPainter::Antialiasing);
        for (const core::Line& wall : host.robots->robotData().walls) {
            const uint32_t colour = host.workspace->selectionColour(SelectionKind::Walls, wall.id);
            // Opaque black is taken to mean "not selected" and is drawn blue instead, so a
            // selection colour of 0xFF000000 could not be told apart here.
            painter.setPen(QPen(QColor::fromRgba(colour == 0xFF000000 ? 0xFF3070C0 : colour), 4));
            painter.drawLine(QPointF(wall.startX * 100, wall.startY * 100), QPointF(wall.endX * 100, wall.endY * 100));
        }
        // Overlay shapes are drawn unscaled, as they are in pixels already, and after the map and
        // the walls so that they lie on top.
        for (const PaintedRect& rect : host.workspace->overlayRectsForPainting()) {
            painter.setPen(rect.pen);
            painter.setBrush(rect.brush);
            painter.drawRect(rect.rect);
        }
        for (const PaintedPolyline& polyline : host.workspace->overlayPolylinesForPainting()) {
            painter.setPen(polyline.pen);
            // The painter still carries the brush of the last rectangle, and drawPath would fill
            // the open stroke with it.
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(polyline.path);
        }
        // Painting has to end before the image is handed out, as the painter would otherwise still
        // be active on it at the return.
        painter.end();
        return image;
    }

    WorkspaceHost host;
};

TEST_F(EditingScreenshots, a_rubber_band_over_walls)
{
    host.robots->robotData().walls = {core::Line{1.5f, 1.5f, 6.5f, 1.5f, 1}, core::Line{6.5f, 1.5f, 6.5f, 4.5f, 2},
                                      core::Line{2, 2.5f, 4, 2.5f, 3},       core::Line{3, 3, 3, 4.2f, 4},
                                      core::Line{4.5f, 3.5f, 6, 3.5f, 5}};
    const auto select = boost::make_shared<SelectWorkmode>(host.workspace);
    select->setSelectableKind(SelectionKind::Walls, 0xFFA60909);
    host.workspace->pushWorkmode(select);
    // This band covers 1.7 m to 4.2 m in x and 2.2 m to 4.4 m in y. Wall 1 at y 1.5 m and wall 5,
    // which starts at x 4.5 m, stay outside.
    host.press(Qt::LeftButton, QPoint(170, 220));
    host.move(QPoint(300, 350), Qt::LeftButton);
    host.release(Qt::LeftButton, QPoint(420, 440));  // walls 3 and 4 selected
    host.press(Qt::LeftButton, QPoint(430, 320));
    host.move(QPoint(520, 360), Qt::LeftButton);
    host.move(QPoint(640, 390), Qt::LeftButton);  // the next band, still dragged
    // Wall 5 already lies inside the second band, but a band selects at its release, so the count
    // is still two.
    EXPECT_EQ(host.workspace->selectionOfKind(SelectionKind::Walls).size(), 2u);
    ASSERT_EQ(host.workspace->overlayRectsForPainting().size(), 1u);
    EXPECT_TRUE(paint().save(screenshotPath("select_band.png")));
}

TEST_F(EditingScreenshots, an_eraser_stroke_over_the_map)
{
    const auto eraser = boost::make_shared<MapEraserWorkmode>(host.workspace);
    eraser->setValue(MapEraserWorkmode::black);
    host.workspace->pushWorkmode(eraser);
    // A finished black stroke across the room, then a grey one being drawn.
    host.press(Qt::LeftButton, QPoint(150, 300));
    for (int x = 160; x <= 450; x += 10) host.move(QPoint(x, 300 + (x - 150) / 3), Qt::LeftButton);
    host.release(Qt::LeftButton, QPoint(450, 400));
    // Set after the release, so the first stroke keeps its black.
    eraser->setValue(MapEraserWorkmode::grey);
    host.press(Qt::LeftButton, QPoint(500, 150));
    for (int y = 160; y <= 440; y += 10) host.move(QPoint(500 + (y - 150) / 4, y), Qt::LeftButton);
    // The first stroke runs through this point: at pixel x 300 its y is 300 + 150 / 3 = 350.
    EXPECT_EQ(grid().getCellAt(3.0f, 3.5f), -128);
    // The released stroke now lives in the map cells; the one still held is the overlay's single
    // line.
    ASSERT_EQ(host.workspace->overlayPolylinesForPainting().size(), 1u);
    EXPECT_TRUE(paint().save(screenshotPath("eraser_stroke.png")));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
