/*
 * Renders the host's own layers over made-up office data in a live view and checks the picture.
 * fillRobot puts the map, scan, path, walls, docks and a bumper into the data; openView shows a
 * view on that data and puts a workspace on it; the tests then render frames and read the last one
 * captured. One test compares map pixels with colours computed from the floor grid, the other
 * feeds a drag to a drawing workmode. The services go into the shared application context, so the
 * fixture takes them out again at the end.
 */
#include "views/nrvn_main_frm_map_view.h"

#include "context/application_context.h"
#include "features/impact_sensor/impact_sensor_info.h"
#include "layers/layer_manager_service.h"
#include "main/host_composition.h"
#include "scene/irr_visual_front_end_impl.h"
#include "scene/objects/slam_map3d_object.h"
#include "support/app/fake_robot_data.h"
#include "support/app/capturing_map_view.h"
#include "support/app/office_scene.h"
#include "support/app/screenshot.h"
#include "support/app/stub_main_window_shell.h"
#include "support/window_exposed.h"
#include "workmodes/box_drawing_workmodes.h"
#include "workmodes/host_workmode_catalogue.h"
#include "workspace/workspace_service.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>
#include <irrlicht/irrlicht.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace gui = robot_platforms::kairon::gui;
using gui::obj::SLAMMap3DObject;
using pilotdeck::test::OfficeFloor;
using pilotdeck::test::OfficeScene;

// The office floor around the robot's room, handed to the store in four pieces
// as the robot sends them.
void mergeRoomInPieces(robot_platforms::kairon::data::MapManager& store)
{
    const OfficeFloor& floor = OfficeScene::floorPlan();
    // Index of the cell at -6 m, used for both columns and rows. The four pieces cover 240 × 240
    // cells from there.
    const int first = static_cast<int>((-6 - OfficeFloor::corner) / OfficeFloor::resolution);
    constexpr int piece = 120;
    for (int py = 0; py < 2; ++py) {
        for (int px = 0; px < 2; ++px) {
            std::vector<int8_t> cells;
            cells.reserve(piece * piece);
            for (int r = 0; r < piece; ++r) {
                // The grid is stored row after row, so this is the offset of a whole floor row.
                // For py = 1 and r = 0 it is row first + 120, the one right after the last row of
                // the lower pieces.
                const size_t row = static_cast<size_t>(first + py * piece + r) * OfficeFloor::cells;
                const auto begin = floor.grid.begin() + static_cast<std::ptrdiff_t>(row + first + px * piece);
                cells.insert(cells.end(), begin, begin + piece);
            }
            // A piece is placed by its lowest corner in metres, worked out from the same cell
            // indices as the copy above, so that neighbouring pieces join without a gap or
            // overlap.
            const float x = OfficeFloor::corner + (first + px * piece) * OfficeFloor::resolution;
            const float y = OfficeFloor::corner + (first + py * piece) * OfficeFloor::resolution;
            store.mergeCells(x, y, OfficeFloor::resolution, piece, piece, cells.data());
        }
    }
}

// Sets each changed flag together with the data it stands for. It has to run before the first
// frame is rendered.
void fillRobot(FakeRobotData& data)
{
    using features::impact_sensor::ImpactSensorInfo;
    using features::impact_sensor::ImpactSensorType;
    const core::Pose robot{OfficeScene::robotX, OfficeScene::robotY, 0, OfficeScene::robotYaw, 0, 0};
    data.pose = robot;
    data.poseChanged = true;
    mergeRoomInPieces(data.exploreMap);
    data.laserScanChanged = true;
    data.laserScanPose = robot;
    data.laserPoints = OfficeScene::scan();
    data.pathChanged = true;
    // 41 points, ending 2 m lower in x and 2.4 m higher in y than the robot. The milestones below
    // are the middle point, index 20, and the last.
    for (int i = 0; i <= 40; ++i) data.path.push_back({robot.x - 0.05 * i, robot.y + 0.06 * i, 0});
    data.milestones = {data.path[20], data.path.back()};
    data.wallsChanged = true;
    data.walls = OfficeScene::virtualWalls();
    data.homeDockChanged = true;
    data.homeDockDesc = core::HomeDesc{core::Pose{-2, -1.8, 0, 1.5708, 0, 0}, 0.46, "home"};
    data.homeDocks = {core::PoseEntry{"home", {}, data.homeDockDesc->pose, 0, {}},
                      core::PoseEntry{"spare", {}, core::Pose{2, -1.8, 0, 1.5708, 0, 0}, 0, {}}};
    data.sensorsInfoChanged = true;
    data.sensorValuesChanged = true;
    ImpactSensorInfo bumper;
    bumper.id = 1;
    bumper.coreSensorType = ImpactSensorType::bumper;
    bumper.pose = {0.25, 0, 0.05, 0, 0, 0};
    data.sensorsInfo = {bumper};
    // The key is the bumper's id from above.
    data.sensorValues[1].value = 0;
}

// The frame through the 13 host layers of the main window, in their order.
class HostLayersScreenshot : public ::testing::Test {
protected:
    HostLayersScreenshot()
    {
        context_->addService(layers_);
        for (const HostLayerRow& row : hostLayers()) layers_->addLayer(row.make());
    }
    // Runs while the members still exist, so the view is shut down before the data, shell and
    // window it was given are destroyed. The pointers are checked because openView may have
    // stopped early or not been called.
    ~HostLayersScreenshot() override
    {
        if (view_) view_->shutdown();
        if (workspace_) context_->removeService(workspace_);
        context_->removeService(layers_);
    }

    // The robot's data shown in a view of the frame's size, with a workspace on it.
    void openView()
    {
        fillRobot(data_);
        top_.resize(frameWidth, frameHeight);
        view_ = new CapturingMapView(&top_, QSize(frameWidth, frameHeight));
        view_->setGeometry(0, 0, frameWidth, frameHeight);
        top_.show();
        // A failed ASSERT leaves only this function, not the test that called it. That is why the
        // tests look at HasFatalFailure() right after openView().
        ASSERT_TRUE(pilotdeck::test::waitExposed(&top_));
        ASSERT_EQ(view_->initialize(&data_), 0);
        workspace_ = WorkspaceService::create(view_, &shell_, context_, HostWorkmodeCatalogue::create());
        context_->addService(workspace_);
    }

    const boost::shared_ptr<context::ApplicationContext> context_ = context::getApplicationContext();
    const boost::shared_ptr<LayerManagerService> layers_ = LayerManagerService::create();
    FakeRobotData data_;
    StubMainWindowShell shell_;
    boost::shared_ptr<WorkspaceService> workspace_;
    QWidget top_;
    CapturingMapView* view_ = nullptr;
};

// Compares the three colour channels one by one and ignores alpha.
bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST_F(HostLayersScreenshot, one_frame_of_all_host_layers_over_the_office)
{
    ASSERT_EQ(layers_->layerCount(), 13);
    openView();
    ASSERT_FALSE(HasFatalFailure());
    workspace_->addSelection(data_.walls[3], 1, 0xFF00C0FF, false);

    view_->centerOnRobot();
    view_->zoomBy(1);
    // The changes are reset after the frame, so the pieces merged by fillRobot are still marked as
    // changed when the first one is drawn.
    for (int i = 0; i < 40; ++i) {
        view_->renderFrame();
        data_.exploreMap.resetChanges();
    }
    const QImage frame = view_->frame;
    ASSERT_EQ(frame.size(), QSize(frameWidth, frameHeight));
    frame.save(screenshotPath(QStringLiteral("host_layers.png")));

    // With only the map shown, its cells have the colour the grey function gives.
    for (const auto& layer : layers_->layers()) layer->setVisible(layer->id() == "kairon.pilot_deck.layer.map");
    for (int i = 0; i < 3; ++i) view_->renderFrame();
    const QImage mapFrame = view_->frame;
    irr::scene::ISceneCollisionManager* collision = view_->frontEnd()->sceneManager()->getSceneCollisionManager();
    // The circles are painted on this copy while the colours are read from mapFrame, so a mark
    // cannot spoil a later sample.
    QImage diff = mapFrame;
    QPainter marks(&diff);
    marks.setPen(QPen(Qt::magenta, 2));
    int checked = 0;
    int wrong = 0;
    const OfficeFloor& floor = OfficeScene::floorPlan();
    for (float x = -5.5f; x <= 5.5f; x += 0.35f) {
        for (float y = -5.5f; y <= 5.5f; y += 0.35f) {
            const int column = static_cast<int>((x - OfficeFloor::corner) / OfficeFloor::resolution);
            const int row = static_cast<int>((y - OfficeFloor::corner) / OfficeFloor::resolution);
            // Only the middle of a run of equal cells, so filtering cannot blend in a neighbour.
            const int8_t cell = floor.grid[static_cast<size_t>(row) * OfficeFloor::cells + column];
            // Looks at the 5 × 5 block of cells around the sample and turns false as soon as one
            // differs.
            bool uniform = true;
            for (int dr = -2; dr <= 2; ++dr)
                for (int dc = -2; dc <= 2; ++dc)
                    uniform &= floor.grid[static_cast<size_t>(row + dr) * OfficeFloor::cells + column + dc] == cell;
            const uint32_t argb = SLAMMap3DObject::colourOf(cell);
            // A cell that is not fully opaque lets the background through, so its pixel would not
            // equal the computed colour.
            if (!uniform || (argb >> 24) != 0xFF) continue;
            // Takes the centre of the cell rather than the loop's x and y, which may lie close to
            // its edge: column 10 gives 10.5 cell widths from the corner. Map y becomes the
            // engine's z below, since the engine's y points up.
            const float cx = (column + 0.5f) * OfficeFloor::resolution + OfficeFloor::corner;
            const float cy = (row + 0.5f) * OfficeFloor::resolution + OfficeFloor::corner;
            const irr::core::position2di at =
                collision->getScreenCoordinatesFrom3DPosition(irr::core::vector3df(cx, 0.002f, cy));
            if (!mapFrame.rect().adjusted(2, 2, -2, -2).contains(at.X, at.Y)) continue;
            // The heads-up lines' dark plate covers the bottom-left corner.
            if (QRect(0, frameHeight - 36, 306, 36).contains(at.X, at.Y)) continue;
            ++checked;
            if (!near(mapFrame.pixel(at.X, at.Y), argb, 12)) {
                ++wrong;
                marks.drawEllipse(QPoint(at.X, at.Y), 5, 5);
            }
        }
    }
    marks.end();
    // Without this, a run in which every sample was skipped would pass with no wrong pixels.
    EXPECT_GT(checked, 0);
    EXPECT_EQ(wrong, 0) << "of " << checked;
    if (wrong) diff.save(screenshotPath(QStringLiteral("host_layers_map_diff.png")));
}

TEST_F(HostLayersScreenshot, a_rectangle_wall_being_drawn_over_the_walls)
{
    openView();
    ASSERT_FALSE(HasFatalFailure());
    context_->startService(workspace_);
    view_->centerOnRobot();
    view_->zoomBy(1);
    view_->renderFrame();

    // A drag from (-2, -2) to (1.5, 1) in map metres, as the workspace hands it on.
    const auto rectangle = boost::make_shared<CreateRectangleWorkmode>(workspace_, "");
    rectangle->setKind(1);
    rectangle->setColor(0xFFA60909);
    workspace_->pushWorkmode(rectangle);
    // Builds a left-button event the way a real mouse would give it: the map point becomes a whole
    // pixel, and the map position is worked out again from that pixel. It therefore depends on the
    // camera set up above. EXPECT is used because ASSERT cannot be used in a function that returns
    // a value.
    const auto at = [this](float x, float y) {
        QPoint pixel;
        EXPECT_TRUE(workspace_->mapToScreen(MapPoint{x, y}, pixel));
        WorkmodeMouseEvent event;
        event.button = event.buttons = WorkmodeMouseButton::Left;
        event.x = pixel.x();
        event.y = pixel.y();
        MapPoint map;
        event.mapValid = workspace_->screenToMap(pixel, map);
        event.mapX = map.x;
        event.mapY = map.y;
        return event;
    };
    ASSERT_TRUE(rectangle->onMousePress(at(-2, -2)));
    ASSERT_TRUE(rectangle->onMouseDrag(at(1.5f, 1), {}));
    // One wall for each side of the rectangle, under the kind set above. No release is sent, so
    // the frames below show the drawing still in progress.
    ASSERT_EQ(workspace_->selectionOfKind(1).size(), 4u);
    for (int i = 0; i < 20; ++i) {
        view_->renderFrame();
        data_.exploreMap.resetChanges();
    }
    ASSERT_EQ(view_->frame.size(), QSize(frameWidth, frameHeight));
    view_->frame.save(screenshotPath(QStringLiteral("drawing_walls.png")));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
