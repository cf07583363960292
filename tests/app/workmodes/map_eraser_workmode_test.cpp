/*
 * Feeds mouse events to a map eraser and checks the three places where a stroke shows: the overlay
 * line while the button is held, the cells of the explore map after the release, and the region
 * sent to the robot controller. The fixture puts the eraser on the workspace's stack, but the
 * strokes call its handlers directly, in the order press, drags, release. Pixels stand for map
 * points at 100 per metre, so (150, 100) is (1.5, 1) m. A stroke left without its release stays on
 * the overlay, which is how the tests inspect it.
 */
#include "workmode_events.h"

#include "controller/grid_map/brush_painting.h"
#include "host_api/controller/grid_map/rectangle_helpers.h"
#include "support/app/workspace_host.h"
#include "workmodes/map_eraser_workmode.h"

#include <QPainterPath>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace vemo::kairon::pilot_deck::test {
namespace {

constexpr float cell = 0.05f;

struct MapEraserTest : testing::Test {
    MapEraserTest()
    {
        host.robots->connectRobot();
        // A grey map of 6 m × 4 m from the origin.
        const std::vector<int8_t> cells(120 * 80, 0);
        grid().mergeCells(0, 0, cell, 120, 80, cells.data());
        // The strokes don't need the stack, but the size test does: a size changed on the
        // workspace is expected to reach this eraser.
        host.workspace->pushWorkmode(eraser);
    }
    robot_platforms::kairon::data::MapManager& grid() { return host.robots->robotData().exploreMap; }
    // A left stroke through the pixels, the trail growing as the workspace records it.
    void stroke(const std::vector<QPoint>& pixels, bool release = true)
    {
        // The list must not be empty, as its first pixel is the press and its last the release.
        eraser->onMousePress(mouseAt(pixels.front()));
        WorkmodeDragTrail trail;
        for (const QPoint& pixel : pixels) {
            // Each drag gets the whole trail so far, the press position included, and not just the
            // newest point.
            trail.push_back(mouseAt(pixel));
            eraser->onMouseDrag(trail.back(), trail);
        }
        if (release) eraser->onMouseRelease(mouseAt(pixels.back()));
    }
    // Joins the elements of all overlay paths into one list, rounded to whole pixels so that
    // points compare exactly.
    std::vector<QPoint> polyline() const
    {
        std::vector<QPoint> points;
        for (const auto& painted : host.workspace->overlayPolylinesForPainting()) {
            for (int i = 0; i < painted.path.elementCount(); ++i)
                points.push_back(QPointF(painted.path.elementAt(i)).toPoint());
        }
        return points;
    }

    // Must stay declared before the eraser, whose initialiser uses the workspace.
    WorkspaceHost host;
    boost::shared_ptr<MapEraserWorkmode> eraser = boost::make_shared<MapEraserWorkmode>(host.workspace);
};

TEST_F(MapEraserTest, a_release_paints_the_brush_band_locally_and_sends_the_grown_aligned_region)
{
    eraser->setValue(MapEraserWorkmode::white);
    std::vector<QPoint> pixels;
    for (int x = 100; x <= 200; x += 10) pixels.emplace_back(x, 200);  // 1 m along y 2 m
    robot_platforms::kairon::data::MapManager expected;
    // Copied before the stroke, so that the reference painting below starts from the same grey
    // cells.
    expected.copyFrom(grid());
    stroke(pixels);

    // The painted cells are those paintPolyline gives over the whole grid, and lie in the band.
    const features::location_provider::Map whole = expected.getWholeMap();
    paintPolyline(whole, {core::Vector2f(1, 2), core::Vector2f(2, 2)}, 0.2f, 127);
    int painted = 0;
    for (int row = 0; row < 80; ++row) {
        for (int column = 0; column < 120; ++column) {
            const float x = (column + 0.5f) * cell;
            const float y = (row + 0.5f) * cell;
            const int8_t value = grid().getCellAt(x, y);
            ASSERT_EQ(value, whole.getMapData()[row * 120 + column] == 127 ? 127 : 0) << column << "," << row;
            // Clamping x to the segment gives its nearest point, so the distance also holds around
            // the two round ends. The cell centre (0.875, 2.025) is measured from (1, 2), about
            // 0.127 m away, and must be painted.
            const float along = std::clamp(x, 1.0f, 2.0f);
            const float distance = std::hypot(x - along, y - 2.0f);
            // Cells between 0.15 m and 0.25 m from the line are left to the comparison with
            // paintPolyline above, since the edge of the brush may cut them.
            if (distance < 0.2f - cell) {
                EXPECT_EQ(value, 127) << column << "," << row;
            }
            if (distance > 0.2f + cell) {
                EXPECT_EQ(value, 0) << column << "," << row;
            }
            painted += value == 127;
        }
    }
    // Keeps the comparison from passing with hardly anything painted.
    EXPECT_GT(painted, 100);

    EXPECT_EQ(host.robots->controller()->journalOf({"setMapData"}), (std::vector<std::string>{"setMapData 0 0 true"}));
    const auto sent = host.robots->controller()->lastMap();
    ASSERT_FALSE(sent.isNull());
    // The stroke's bounds, 1 m to 2 m in x at y 2 m, grown by the brush size of 0.2 m on each
    // side, then aligned to the cells.
    const core::RectangleF grown = alignRectToGrid(core::RectangleF(0.8f, 1.8f, 1.4f, 0.4f), cell, cell);
    EXPECT_NEAR(sent.getMapArea().x, grown.x, 1e-4);
    EXPECT_NEAR(sent.getMapArea().y, grown.y, 1e-4);
    EXPECT_NEAR(sent.getMapArea().width, grown.width, 1e-4);
    EXPECT_NEAR(sent.getMapArea().height, grown.height, 1e-4);
    EXPECT_TRUE(polyline().empty()) << "the release clears the stroke";
}

TEST_F(MapEraserTest, each_value_strokes_in_its_map_grey_at_a_hundred_times_the_size)
{
    struct Case {
        int8_t value;
        uint32_t colour;
    };
    for (const Case c : {Case{127, 0xFFFEFEFE}, Case{0, 0xFF7F7F7F}, Case{-128, 0xFF000000}}) {
        eraser->setValue(c.value);
        // Not released, so that the pen can still be read from the overlay.
        stroke({QPoint(100, 100), QPoint(150, 100)}, false);
        const auto painted = host.workspace->overlayPolylinesForPainting();
        ASSERT_EQ(painted.size(), 1u);
        EXPECT_EQ(painted[0].pen.color().rgba(), c.colour) << int(c.value);
        EXPECT_EQ(painted[0].pen.widthF(), 20.0) << "size 0.2";
        eraser->onMouseRelease(mouseAt(QPoint(150, 100)));
        // The cases share one map and one line, so each value after the first also has to replace
        // the one painted before it.
        EXPECT_EQ(grid().getCellAt(1.25f, 1.0f), c.value);
    }
}

TEST_F(MapEraserTest, a_zoom_during_the_stroke_redraws_the_same_map_points)
{
    stroke({QPoint(100, 100), QPoint(150, 100)}, false);
    // The expected pixels are the map points (1, 1) and (1.5, 1) at 200 pixels per metre, so the
    // points already drawn have to follow the new scale too.
    host.view.setPixelsPerMetre(200);
    WorkmodeDragTrail trail{mouseAt(QPoint(100, 100)), mouseAt(QPoint(150, 100))};
    eraser->onMouseDrag(trail.back(), trail);
    EXPECT_EQ(polyline(), (std::vector<QPoint>{QPoint(200, 200), QPoint(300, 200)}));
}

TEST_F(MapEraserTest, the_right_button_held_skips_points_for_good)
{
    eraser->onMousePress(mouseAt(QPoint(100, 100)));
    WorkmodeDragTrail trail{mouseAt(QPoint(100, 100))};
    eraser->onMouseDrag(trail.back(), trail);
    trail.push_back(mouseAt(QPoint(120, 100)));
    WorkmodeMouseEvent bothHeld = trail.back();
    // Same position as the trail's last point; just the buttons differ.
    bothHeld.buttons = WorkmodeMouseButton::Left | WorkmodeMouseButton::Right;
    eraser->onMouseDrag(bothHeld, trail);
    trail.push_back(mouseAt(QPoint(140, 100)));
    // The trail still contains (120, 100), now with the left button alone. The skipped point must
    // not come back, so the eraser can't simply rebuild its line from the trail.
    eraser->onMouseDrag(trail.back(), trail);
    EXPECT_EQ(polyline(), (std::vector<QPoint>{QPoint(100, 100), QPoint(140, 100)}));
}

TEST_F(MapEraserTest, points_off_the_map_are_skipped)
{
    eraser->onMousePress(mouseAt(QPoint(100, 100)));
    // The middle event is flagged as off the map. The points on either side of it are joined
    // directly.
    const WorkmodeDragTrail trail{mouseAt(QPoint(100, 100)), mouseAt(QPoint(20, 20), 1, false),
                                  mouseAt(QPoint(140, 100))};
    eraser->onMouseDrag(trail.back(), trail);
    EXPECT_EQ(polyline(), (std::vector<QPoint>{QPoint(100, 100), QPoint(140, 100)}));
    eraser->onMouseRelease(trail.back());
    EXPECT_EQ(grid().getCellAt(0.02f, 0.02f), 0) << "the origin is not painted";
}

TEST_F(MapEraserTest, without_a_controller_the_release_changes_nothing)
{
    eraser->setValue(MapEraserWorkmode::black);
    // With no robot selected there is nothing to paint for or send to, yet the stroke still has to
    // leave the overlay.
    host.robots->setSelectedRobot(nullptr);
    stroke({QPoint(100, 100), QPoint(150, 100)});
    EXPECT_EQ(grid().getCellAt(1.25f, 1.0f), 0);
    EXPECT_TRUE(host.robots->controller()->journalOf({"setMapData"}).empty());
    EXPECT_TRUE(polyline().empty());
}

TEST_F(MapEraserTest, the_eraser_size_steps_within_its_bounds_and_reaches_the_eraser_on_the_stack)
{
    WorkspaceService& workspace = *host.workspace;
    EXPECT_FLOAT_EQ(workspace.eraserSize(), 0.2f);
    EXPECT_FLOAT_EQ(eraser->size(), 0.2f);
    for (int i = 0; i < 8; ++i) workspace.changeEraserSize(true);
    EXPECT_FLOAT_EQ(workspace.eraserSize(), 1.0f) << "eight steps from 0.2";
    workspace.changeEraserSize(true);
    EXPECT_FLOAT_EQ(workspace.eraserSize(), 1.0f);
    EXPECT_FLOAT_EQ(eraser->size(), 1.0f);
    EXPECT_FLOAT_EQ(MapEraserWorkmode(host.workspace).size(), 1.0f) << "a new eraser starts at the size";
    // Ten steps of 0.1 down from 1.0 would reach 0; the size stops at 0.1.
    for (int i = 0; i < 10; ++i) workspace.changeEraserSize(false);
    EXPECT_FLOAT_EQ(workspace.eraserSize(), 0.1f);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
