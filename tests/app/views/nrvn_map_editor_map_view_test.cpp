/*
 * Checks the map editor's view through its public calls, through Qt events and by sampling the
 * pixels it paints. A test usually fills the robot's data, calls open to hand the model to the
 * view, and then asks for hits or renders an image. After changing docks or the robot's place in
 * an open view, the hit test calls reload. Navigation works without any data, so the zoom, pan and
 * rotation tests never open a model. Sample points are given in map metres and turned into pixels
 * by pixelOf, which follows the view's current zoom.
 */
#include "views/nrvn_map_editor_map_view.h"

#include "controller/grid_map/cell_value_tables.h"

#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/editor_view_fixture.h"
#include "support/app/fake_robot_data.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/simulated_robot/simulated_room.h"

#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Hit = MapEditorHit;
using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

class EditorView : public ::testing::Test, public EditorViewFixture {
protected:
    RobotMapData& data() { return model->data(); }
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    void open() { ASSERT_EQ(view.initialize(model.get()), 0); }
    QPointF mapAt(int x, int y)
    {
        float out[2] = {0, 0};
        view.screenToMap(x, y, out);
        return QPointF(out[0], out[1]);
    }
};

TEST_F(EditorView, the_centre_is_the_origin_and_a_metre_is_fifty_pixels)
{
    view.resetView();
    EXPECT_EQ(mapAt(200, 150), QPointF(0, 0));
    EXPECT_EQ(pixelOf(1, 0), QPoint(250, 150));
    // Map y points up on screen.
    EXPECT_EQ(pixelOf(0, 1), QPoint(200, 100));
    // One step up from rest doubles the scale, so a metre is now 100 pixels and x = 1 moves from
    // 250 to 300.
    view.zoomBy(1);
    EXPECT_EQ(pixelOf(1, 0), QPoint(300, 150));
    view.resetView();
    view.rotateCamera(300, 150, 200, 50);  // a quarter turn counter-clockwise
    EXPECT_DOUBLE_EQ(view.rotation(), 90);
    EXPECT_EQ(pixelOf(1, 0), QPoint(200, 100));
}

TEST_F(EditorView, zoom_stays_within_its_limits_and_reports_the_clamped_level)
{
    QSignalSpy zoom(&view, &robot_platforms::kairon::gui::NrvnMapEditorMapView::signalViewZoomValueUpdated);
    // The cases run on from each other. From level 0 up the factor is the level plus one, so 31
    // gives 32. Below 0 it is one over one minus the level, so -9 gives 1 / 10. The level is held
    // from -31 to 31: -9 with 40 steps down stops at -31.
    const struct {
        int steps;
        int level;
        double factor;
    } cases[] = {{40, 31, 32}, {-40, -9, 0.1}, {-40, -31, 1.0 / 32}, {0, -31, 1.0 / 32},
                 {31, 0, 1},   {-1, -1, 0.5},  {3, 2, 3}};
    for (const auto& c : cases) {
        view.zoomBy(c.steps);
        EXPECT_EQ(view.zoomLevel(), c.level);
        EXPECT_DOUBLE_EQ(view.zoomFactor(), c.factor);
        // The report carries the level after clamping, and a call with 0 steps has to send one
        // too.
        EXPECT_EQ(zoom.takeLast().at(0).toInt(), c.level);
    }
}

TEST_F(EditorView, the_wheel_rounds_half_away_from_zero_and_always_reports_the_position)
{
    QSignalSpy position(&view, &robot_platforms::kairon::gui::NrvnMapEditorMapView::signalRealPosOfMapView);
    // The level carries over from case to case. -60 is half a notch and rounds to -1, 59 rounds to
    // no step, 180 is one and a half notches and gives 2, and -300 gives -3, which takes the level
    // from 2 to -1.
    const struct {
        int delta;
        int level;
    } cases[] = {{-60, -1}, {0, -1}, {60, 0}, {59, 0}, {180, 2}, {-300, -1}};
    for (const auto& c : cases) {
        QWheelEvent wheel(QPointF(250, 150), QPointF(250, 150), QPoint(), QPoint(0, c.delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&view, &wheel);
        EXPECT_EQ(view.zoomLevel(), c.level) << c.delta;
    }
    // One report for each event, including those for 0 and 59, which leave the level alone.
    EXPECT_EQ(position.count(), 6);
}

TEST_F(EditorView, rotation_needs_both_ends_beyond_four_pixels_from_the_centre)
{
    // The start is only 3 pixels from the centre at (200, 150), where a small movement would mean
    // a large angle, so the drag is ignored.
    view.rotateCamera(203, 150, 200, 50);
    EXPECT_EQ(view.rotation(), 0);
    view.rotateCamera(300, 150, 200, 250);  // clockwise a quarter: 270 after wrapping
    EXPECT_DOUBLE_EQ(view.rotation(), 270);
}

TEST_F(EditorView, a_drag_pans_so_that_the_map_follows_the_mouse)
{
    view.translateCamera(200, 150, 250, 100);
    EXPECT_EQ(pixelOf(0, 0), QPoint(250, 100));
    // The drag goes 50 pixels right and 50 up. The map moves with it, so the middle now shows the
    // point one metre to the left and one metre below the origin.
    EXPECT_EQ(view.centre(), QPointF(-1, -1));
}

TEST_F(EditorView, hit_test_prefers_the_robot_then_docks_then_the_origin)
{
    core::PoseEntry dock;
    dock.name = "dock";
    data().homeDocks = {dock};  // at the origin, under the robot
    data().pose.x = 0;
    open();
    EXPECT_EQ(view.hitTest(QPoint(200, 150)), Hit::RobotBody);
    // The handle sits 0.82 m ahead of the robot, which faces along the x axis.
    EXPECT_EQ(view.hitTest(pixelOf(0.82, 0)), Hit::RobotHeading);
    // The dock's backplate reaches 0.46 m up, past the robot's 0.32 m body.
    EXPECT_EQ(view.hitTest(pixelOf(0, 0.4)), Hit::HomeDockBody);
    ASSERT_TRUE(view.selectedHomeDock());
    EXPECT_EQ(view.selectedHomeDock()->name, "dock");
    EXPECT_EQ(view.hitTest(pixelOf(0.46, 0.1)), Hit::HomeDockHeading);
    data().homeDocks.clear();
    // Five metres are 250 pixels, and the view reaches only 200 to the right of its middle, so the
    // robot no longer covers the origin marker.
    data().pose.x = 5;
    view.reload();
    EXPECT_EQ(view.hitTest(pixelOf(0.1, 0.1)), Hit::MapOrigin);
    EXPECT_EQ(view.hitTest(QPoint(-1, 10)), Hit::None);
    // A miss keeps the selection.
    EXPECT_EQ(view.hitTest(pixelOf(-3, -2)), Hit::None);
    EXPECT_TRUE(view.selectedHomeDock());
}

TEST_F(EditorView, far_out_the_handles_vanish_while_docks_are_still_found)
{
    core::PoseEntry dock;
    dock.name = "far";
    dock.pose.x = 50;
    data().homeDocks = {dock};
    open();
    // The factor becomes 1 / 32, which leaves about 1.6 pixels a metre. The dock 50 m away is then
    // about 78 pixels right of the middle and still inside the view.
    view.zoomBy(-31);
    EXPECT_EQ(view.hitTest(QPoint(200, 150)), Hit::None);
    EXPECT_EQ(view.hitTest(pixelOf(50, 0)), Hit::HomeDockBody);
}

TEST_F(EditorView, a_left_drag_without_tools_reports_its_travel_clamped_to_forty)
{
    QSignalSpy moved(&view, &robot_platforms::kairon::gui::NrvnMapEditorMapView::signalMultiFloorMouseMoved);
    QSignalSpy pressed(&view, &robot_platforms::kairon::gui::NrvnMapEditorMapView::signalMousePressed);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    // The move goes 100 pixels right and 10 up. Only the 100 is cut to 40; the -10 passes as it
    // is.
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 90), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &move);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 40);
    EXPECT_EQ(moved.at(0).at(1).toInt(), -10);
    ASSERT_EQ(pressed.count(), 1);
    // The press at (100, 100) is 100 pixels left of the middle and 50 above it, which makes (-2,
    // 1) in metres.
    EXPECT_EQ(pressed.at(0).at(2).toPointF(), QPointF(-2, 1));
}

TEST_F(EditorView, reload_builds_an_indexed_grey_image_of_the_cells)
{
    // The expected grey is the cell's value plus 127, held at 0 or more: 0 gives 127 and 127 gives
    // 254, while -127 and -128 both give 0.
    const int8_t cells[] = {-128, -127, 0, 127, 1, -1};
    data().exploreMap.mergeCells(0, 0, 0.05f, 3, 2, cells);
    open();
    const QImage* image = view.mapImage();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->format(), QImage::Format_Indexed8);
    const auto& grid = data().exploreMap;
    ASSERT_EQ(image->width(), grid.getDimension().x());
    ASSERT_EQ(image->height(), grid.getDimension().y());
    // The grid may be larger than the merged block, so the block's first cell is looked up by its
    // centre, 0.025 m in from the corner.
    const int column = grid.toColumn(0.025f);
    const int row = grid.toRow(0.025f);
    EXPECT_EQ(image->pixelIndex(column, row), 0);
    EXPECT_EQ(image->pixelIndex(column + 1, row), 0);
    EXPECT_EQ(image->pixelIndex(column + 2, row), 127);
    EXPECT_EQ(image->pixelIndex(column, row + 1), 254);
    EXPECT_EQ(image->pixel(column + 2, row), qRgb(127, 127, 127));
}

TEST_F(EditorView, every_cell_of_a_wide_odd_sized_map_away_from_the_origin_shows_its_grey)
{
    // 131 columns: rows of whole 64-cell blocks and a tail, every cell value.
    std::vector<int8_t> cells(131 * 3);
    // 7 and 256 have no common factor, so the first 256 of the 393 cells already go through every
    // value of an int8_t.
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<int8_t>(i * 7);
    data().exploreMap.mergeCells(-2.3f, 1.7f, 0.05f, 131, 3, cells.data());
    open();
    const QImage* image = view.mapImage();
    ASSERT_NE(image, nullptr);
    const auto& grid = data().exploreMap;
    const int8_t* stored = grid.getData();
    const int width = grid.getDimension().x();
    for (int row = 0; row < image->height(); ++row) {
        for (int column = 0; column < image->width(); ++column) {
            const int8_t value = stored[row * width + column];
            ASSERT_EQ(image->pixelIndex(column, row), CellValueTables::instance().greyLevel(value))
                << column << ", " << row;
        }
    }
    // Guards the loop above, which compares the image with the grid's own cells: the block's first
    // cell, with its centre at (-2.275, 1.725), must really be stored there.
    EXPECT_EQ(stored[grid.toRow(1.725f) * width + grid.toColumn(-2.275f)], cells[0]);
}

TEST_F(EditorView, without_a_data_model_only_background_and_elevator_marks_are_painted)
{
    core::Pose mark;
    mark.x = 2;
    view.setElevatorMarks({mark});
    const QImage image = render();
    EXPECT_TRUE(nearColour(image.pixel(pixelOf(2.1, 0)), QColor(24, 184, 145)));
    // No origin marker and no robot.
    EXPECT_EQ(image.pixel(pixelOf(0.25, 0)), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(200, 150), qRgb(255, 255, 255));
}

// The colour that a see-through brush leaves on the white background. Red with alpha 160 becomes
// (255, 95, 95), since 255 * (1 - 160 / 255) is 95.
QColor over_white(QColor colour)
{
    const double a = colour.alpha() / 255.0;
    return QColor(qRound(colour.red() * a + 255 * (1 - a)), qRound(colour.green() * a + 255 * (1 - a)),
                  qRound(colour.blue() * a + 255 * (1 - a)));
}

TEST_F(EditorView, painting_samples_of_robot_dock_wall_and_areas)
{
    core::PoseEntry dock;
    dock.name = "d";
    dock.pose.x = -3;
    data().homeDocks = {dock};
    data().virtualWalls = {core::Line{-2, -2, 2, -2, 1}};
    features::location_provider::RectangleAreaMap areas(1);
    RectangleArea first(core::Vector2f(2, 2), core::Vector2f(3, 2), 0.4f, ArtifactUsage::ScheduleArea);
    first.metadata[features::artifact_provider::RECTANGLE_AREA_TYPE_KEY] = "1";
    RectangleArea unknown(core::Vector2f(-2, 2), core::Vector2f(-1, 2), 0.4f, ArtifactUsage::ScheduleArea);
    unknown.metadata[features::artifact_provider::RECTANGLE_AREA_TYPE_KEY] = "7";
    RectangleArea forbidden(core::Vector2f(0, -1), core::Vector2f(1, -1), 0.3f, ArtifactUsage::ForbiddenArea);
    // The order matters: the area of kind 7 has to come right after the one of kind 1, whose
    // colours it is expected to keep.
    areas.appendAreas({first, unknown, forbidden});
    data().rectangleAreaMap = areas;
    // Laser points are a distance and an angle. The valid one lands on (2, 0); the invalid one
    // would land on (-2, 0), where the image must stay white.
    features::system_resource::LaserPoint valid{2, 0, true};
    features::system_resource::LaserPoint invalid{2, 3.1415926f, false};
    data().laserPoints = {valid, invalid};
    open();
    const QImage image = render();
    EXPECT_TRUE(nearColour(image.pixel(pixelOf(0.1, 0)), QColor(24, 184, 145)));
    EXPECT_TRUE(nearColour(image.pixel(pixelOf(-3, 0.3)), over_white(QColor(255, 0, 0, 160))));
    EXPECT_TRUE(nearColour(image.pixel(pixelOf(0, -2)), QColor(245, 86, 86)));
    const QColor kindOne = over_white(QColor(128, 64, 64, 100));
    EXPECT_TRUE(nearColour(image.pixel(pixelOf(2.5, 2)), kindOne));
    // Kind 7 keeps the pen and brush of the area before it.
    EXPECT_TRUE(nearColour(image.pixel(pixelOf(-1.5, 2)), kindOne));
    // Forbidden areas are not the canvas's to show.
    EXPECT_EQ(image.pixel(pixelOf(0.5, -1)), qRgb(255, 255, 255));
    EXPECT_TRUE(nearColour(image.pixel(pixelOf(2, 0)), QColor(255, 0, 0)));
    EXPECT_EQ(image.pixel(pixelOf(-2, 0)), qRgb(255, 255, 255));
}

// The fake robot's room as its explore map: 0.05 m cells over the room and a
// band of unknown round it.
void fillRoomGrid(RobotMapData& data)
{
    const pilotdeck::test::SimulatedRoom room;
    constexpr float cell = 0.05f;
    // 170 columns of 0.05 m make 8.5 m and 130 rows make 6.5 m, so the grid is centred on the
    // origin.
    constexpr float left = -4.25f, bottom = -3.25f;
    constexpr int columns = 170, rows = 130;
    std::vector<int8_t> cells;
    // The rows run from the bottom up, the order in which the grid stores its cells. Each cell is
    // read at its centre, so column 0 is asked for at x = -4.225.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            cells.push_back(room.cellAt(left + (column + 0.5) * cell, bottom + (row + 0.5) * cell, cell));
    data.exploreMap.mergeCells(left, bottom, cell, columns, rows, cells.data());
}

core::Pose pose(double x, double y, double yaw)
{
    core::Pose out;
    out.x = x;
    out.y = y;
    out.yaw = yaw;
    return out;
}

// Pixels in the laser brush's red of `shot` farther than `reach` pixels from
// every black wall pixel of `walls`.
int laserPixelsOffTheWalls(const QImage& shot, const QImage& walls, int reach, int& laserPixels)
{
    int off = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (!nearColour(shot.pixel(x, y), QColor(255, 0, 0))) continue;
            // Added to the caller's count, which has to start at 0.
            ++laserPixels;
            bool near = false;
            // Goes through a square of offsets but accepts only those within the circle of the
            // given radius. Offsets beyond the image's edge are skipped, and the search stops at
            // the first wall pixel.
            for (int dy = -reach; dy <= reach && !near; ++dy)
                for (int dx = -reach; dx <= reach && !near; ++dx)
                    near = walls.valid(x + dx, y + dy) && dx * dx + dy * dy <= reach * reach
                        && nearColour(walls.pixel(x + dx, y + dy), QColor(0, 0, 0));
            if (!near) ++off;
        }
    }
    return off;
}

// The editor's copy keeps the robot pose of when it opened; the scan keeps
// coming with the pose the robot took it from.
TEST_F(EditorView, the_scan_lies_on_the_walls_it_was_taken_from)
{
    const struct {
        const char* what;
        core::Pose robot;
        core::Pose scan;
    } cases[] = {
        {"robot where the scan was taken", pose(0.8, 1.2, 1.5707963), pose(0.8, 1.2, 1.5707963)},
        {"robot drove on since the editor opened", pose(0.8, 1.2, 1.5707963), pose(-1, 2.2, 3.1415926)},
        {"scan from the room's lower left part", pose(0.8, 1.2, 1.5707963), pose(-2.8, -1.9, -0.7)},
    };
    const pilotdeck::test::SimulatedRoom room;
    // A square's half side and one map cell, in pixels at zoom 1, rounded up.
    const int reach = static_cast<int>(std::ceil((0.04 + 0.05) * view.baseScale())) + 1;
    // At 50 pixels a metre this shows 9.6 m by 7.2 m, so the whole 8.5 m by 6.5 m grid is in the
    // picture.
    view.resize(480, 360);
    fillRoomGrid(data());
    open();
    for (const auto& c : cases) {
        data().pose = c.robot;
        data().laserScanPose = c.scan;
        data().laserPoints = room.scanFrom(c.scan, 360, 25);
        const QImage shot = render();
        // The walls are rendered again without the scan, because the laser's squares hide the very
        // wall pixels they are compared with.
        data().laserPoints.clear();
        const QImage walls = render();
        int laserPixels = 0;
        const int off = laserPixelsOffTheWalls(shot, walls, reach, laserPixels);
        // Without this an image with no laser pixels at all would pass the next check.
        EXPECT_GT(laserPixels, 360) << c.what;
        EXPECT_EQ(off, 0) << c.what << ": " << off << " of " << laserPixels << " laser pixels off the walls";
    }
}

TEST_F(EditorView, points_of_the_points_map_are_discs_on_the_point_brush)
{
    features::location_provider::PointsMap points(1);
    points.resize(1);
    points.pointAt(0).id = 7;
    points.pointAt(0).location = core::Location{-2, -1.5, 0};
    data().uwbMap = points;
    open();
    const QImage image = render();
    // Left of the white id text, inside the 0.25 m disc.
    EXPECT_TRUE(nearColour(image.pixel(pixelOf(-2.15, -1.35)), QColor(39, 51, 200)));
    // 0.3 m below the point's centre, so just outside the disc.
    EXPECT_EQ(image.pixel(pixelOf(-2, -1.8)), qRgb(255, 255, 255));
}

TEST_F(EditorView, shutdown_drops_the_content_but_keeps_the_navigation)
{
    data().virtualWalls = {core::Line{-2, -0.5f, 2, -0.5f, 1}};
    open();
    view.zoomBy(2);
    view.shutdown();
    EXPECT_EQ(view.dataModel(), nullptr);
    EXPECT_EQ(view.zoomLevel(), 2);
    // The wall was in the data before shutdown, so a white pixel here means that its content is
    // gone. The zoom still applies to pixelOf, which looks 75 pixels below the middle.
    EXPECT_EQ(render().pixel(pixelOf(0, -0.5)), qRgb(255, 255, 255));
}

// A grid whose size no image can take: rows wider than Qt's limit for an image.
class HugeGrid : public robot_platforms::kairon::data::MapManager {
public:
    // Only the size is replaced and no cells stand behind it, so the image has to be refused
    // before any cell is read.
    Eigen::Vector2i getDimension() const override { return Eigen::Vector2i(300000000, 4); }
};

class HugeGridData : public FakeRobotData {
public:
    robot_platforms::kairon::data::MapManager& exploreGrid() override { return grid; }
    HugeGrid grid;
};

TEST_F(EditorView, a_grid_too_large_for_an_image_is_said_in_chinese_with_the_map_and_its_size)
{
    // The translators must be in place before initialize, which is where the message is put
    // together.
    const ChineseTranslators chinese;
    ASSERT_TRUE(chinese.loaded());
    ScriptedPromptRunner::Scope prompts;
    HugeGridData huge;
    // The failed image does not fail the call: the view opens without a map image and tells the
    // user in a box.
    ASSERT_EQ(view.initialize(&huge), 0);
    EXPECT_EQ(view.mapImage(), nullptr);
    ASSERT_EQ(prompts->boxes().size(), 1u);
    const MessageBoxPrompt& box = prompts->boxes().front();
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.title.toStdString(), "失败");
    EXPECT_EQ(box.text.toStdString(), "创建图像失败\n探索地图有 300000000 x 4 个栅格，无法生成图像。");
    EXPECT_FALSE(saveBoxPicture(box, "zh_map_editor_view_grid_too_large").empty());
    // The data is a local of this test while the view belongs to the fixture and lives longer, so
    // the view has to let go of the data here.
    view.shutdown();
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
