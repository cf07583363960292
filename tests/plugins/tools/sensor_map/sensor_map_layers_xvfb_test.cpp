// One frame of the host's 3D view with the six sensor-map layers shown over a
// 200 × 200-cell eyeshot grid around the robot, next to the host layers.
#include "views/nrvn_main_frm_map_view.h"

#include "context/application_context.h"
#include "layers/layer_manager_service.h"
#include "main/host_composition.h"
#include "scene/irr_visual_front_end_impl.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/fake_robot_data.h"
#include "support/app/capturing_map_view.h"
#include "support/app/office_scene.h"
#include "support/app/screenshot.h"
#include "support/app/stub_main_window_shell.h"
#include "support/window_exposed.h"
#include "tools/sensor_map/eye_shot_map_data.h"
#include "tools/sensor_map/eyeshot_map_layers.h"
#include "tools/sensor_map/sensor_map_plugin.h"
#include "workmodes/host_workmode_catalogue.h"
#include "workspace/workspace_service.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::OfficeScene;

// A robot's eyeshot of 10 × 10 m at 5 cm: the lidar's ring of walls, a wall
// stretch, bumper hits, a depth-camera cone, a sonar arc and a door.
std::vector<int8_t> eyeshotCells(int size)
{
    // Row by row: the cell at (column, row) sits at row * size + column, and 0 means that no
    // sensor saw anything.
    std::vector<int8_t> cells(static_cast<std::size_t>(size * size), 0);
    const double centre = size / 2.0;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            // Offsets from the middle in cells. With a size of 200 the middle is 100, and one cell
            // is 5 cm.
            const double dx = column - centre, dy = row - centre;
            const double r = std::sqrt(dx * dx + dy * dy);
            const double angle = std::atan2(dy, dx);
            // The shapes may overlap, so the bits are combined with OR. Row 60, column 169 is 79.8
            // cells from the middle and lies on both the ring and the wall stretch, which gives
            // 0x03.
            uint8_t bits = 0;
            if (std::abs(r - 80) < 2.5 || column == 20 || row == 185) bits |= 0x01;
            if (row >= 60 && row <= 63 && column > 30 && column < 170) bits |= 0x02;
            if (r > 8 && r < 12 && std::abs(angle) < 0.6) bits |= 0x04;
            if (r > 15 && r < 60 && std::abs(angle - 1.2) < 0.35) bits |= 0x08;
            // The arc spans -2.7 to -1.3 radians at about 45 cells, or 2.25 m. It stays clear of
            // the jump of atan2 at plus or minus pi, where this simple difference would cut a
            // shape in two.
            if (std::abs(r - 45) < 2 && std::abs(angle + 2.0) < 0.7) bits |= 0x10;
            if (column >= 150 && column <= 153 && row > 90 && row < 120) bits |= 0x20;
            cells[static_cast<std::size_t>(row * size + column)] = static_cast<int8_t>(bits);
        }
    }
    return cells;
}

TEST(SensorMapLayersScreenshot, six_layers_shown_over_the_office)
{
    // This context is not created by the test, so the services added to it are removed again at
    // the end.
    const boost::shared_ptr<context::ApplicationContext> context = context::getApplicationContext();
    const boost::shared_ptr<LayerManagerService> layers = LayerManagerService::create();
    const auto main = boost::make_shared<FakePilotDeckMain>();
    context->addService(layers);
    context->addService(main);
    for (const HostLayerRow& row : hostLayers()) layers->addLayer(row.make());
    const auto plugin = boost::make_shared<SensorMapPlugin>();
    ASSERT_TRUE(plugin->initialize(boost::make_shared<FakePluginHost>(context)));
    // The plug-in lists its layers hidden, so they have to be switched on before anything can be
    // seen.
    for (const EyeshotKind& kind : eyeshotKinds) layers->layerById(kind.id)->setVisible(true);
    // Only the map and the robot of the host's layers, so the eyeshot stands out.
    for (const auto& layer : layers->layers()) {
        const std::string id = layer->id();
        // rfind with position 0 tests for a prefix. The ids of the sensor layers begin
        // differently, so this loop leaves them visible.
        if (id.rfind("kairon.pilot_deck.layer.", 0) == 0)
            layer->setVisible(id == "kairon.pilot_deck.layer.map" || id == "kairon.pilot_deck.layer.robot");
    }

    // Declared before the window, as is the shell below, so that both outlive the view that is
    // given their addresses.
    FakeRobotData data;
    const core::Pose robot{OfficeScene::robotX, OfficeScene::robotY, 0, OfficeScene::robotYaw, 0, 0};
    data.pose = robot;
    data.poseChanged = true;
    const auto& floor = OfficeScene::floorPlan();
    data.exploreMap.mergeCells(pilotdeck::test::OfficeFloor::corner, pilotdeck::test::OfficeFloor::corner,
                               pilotdeck::test::OfficeFloor::resolution, pilotdeck::test::OfficeFloor::cells,
                               pilotdeck::test::OfficeFloor::cells, floor.grid.data());
    StubMainWindowShell shell;
    QWidget top;
    top.resize(frameWidth, frameHeight);
    // The parent widget owns the view and deletes it when top goes out of scope, after the
    // shutdown at the end of the test.
    auto* view = new CapturingMapView(&top, QSize(frameWidth, frameHeight));
    view->setGeometry(0, 0, frameWidth, frameHeight);
    top.show();
    ASSERT_TRUE(pilotdeck::test::waitExposed(&top));
    ASSERT_EQ(view->initialize(&data), 0);
    const auto workspace = WorkspaceService::create(view, &shell, context, HostWorkmodeCatalogue::create());
    context->addService(workspace);

    // The robot publishes the grid around itself, with a zero pose.
    constexpr int size = 200;
    // 200 cells of 5 cm make 10 m, so a corner 5 m below the robot's position on both axes puts
    // the robot in the middle of the grid.
    const std::vector<int8_t> cells = eyeshotCells(size);
    view->centerOnRobot();
    view->zoomBy(-1);
    for (int i = 0; i < 30; ++i) {
        main->updateEvent().fire();
        // Merged straight into the store, without a message or a poll. It goes in after the update
        // list and before the drawing, so the first frame can pick up the change before the
        // update-end list runs.
        if (i == 0) plugin->getEyeShotMapData()->getMapManager()->mergeCells(
                static_cast<float>(OfficeScene::robotX - 5), static_cast<float>(OfficeScene::robotY - 5), 0.05f, size,
                size, cells.data());
        view->renderFrame();
        main->updateEndEvent().fire();
        data.exploreMap.resetChanges();
    }
    // The picture kept from the last of the 30 frames; the size check fails if none was captured.
    const QImage frame = view->frame;
    ASSERT_EQ(frame.size(), QSize(frameWidth, frameHeight));
    EXPECT_TRUE(frame.save(screenshotPath(QStringLiteral("sensor_map_layers.png"))));

    // Users go before what they use: the view and the workspace first, then the plug-in, and after
    // it the main and layer services that it was initialized with.
    view->shutdown();
    context->removeService(workspace);
    plugin->finalize();
    context->removeService(main);
    context->removeService(layers);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
