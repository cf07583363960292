// One frame of the host's 3D view over the office with the neighbour layer
// shown: four neighbours of the connected robot, each with its planned path.
#include "areas/schedule_area/neighbor_robots_layer.h"
#include "context/application_context.h"
#include "layers/layer_manager_service.h"
#include "main/host_composition.h"
#include "support/app/capturing_map_view.h"
#include "support/app/fake_robot_data.h"
#include "support/app/office_scene.h"
#include "support/app/screenshot.h"
#include "support/window_exposed.h"

#include <QTest>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::OfficeScene;

// A neighbour at (x, y) heading yaw along an arc of the given turn, 4 m long.
features::schedule::NeighborDeviceReport neighbour(double x, double y, double yaw, double turn)
{
    features::schedule::NeighborDeviceReport report;
    report.robot_size = 0.3f;
    report.motion_status.x = float(x);
    report.motion_status.y = float(y);
    report.motion_status.yaw = float(yaw);
    // Kept apart from yaw, which stays the robot's own heading while the path turns away from it.
    double heading = yaw;
    // 40 steps of 0.1 m make the 4 m. Each step moves first and turns afterwards, so the first
    // point lies 0.1 m straight ahead of the robot and not on it. A turn of 0.02 bends the path by
    // 0.8 rad in all.
    for (int i = 0; i < 40; ++i) {
        x += 0.1 * std::cos(heading);
        y += 0.1 * std::sin(heading);
        heading += turn;
        report.motion_status.path_points.emplace_back(float(x), float(y));
    }
    return report;
}

TEST(NeighborRobotsScreenshot, four_neighbours_with_their_paths_over_the_office)
{
    const boost::shared_ptr<context::ApplicationContext> context = context::getApplicationContext();
    const auto layers = LayerManagerService::create();
    context->addService(layers);
    for (const HostLayerRow& row : hostLayers()) layers->addLayer(row.make());
    for (const auto& layer : layers->layers()) {
        const std::string id = layer->id();
        // Leaves only the map and robot layers showing. The neighbour layer is added after this
        // loop and has to be made visible separately.
        layer->setVisible(id == "kairon.pilot_deck.layer.map" || id == "kairon.pilot_deck.layer.robot");
    }
    // Stands without a plug-in or a subscription: the batch is handed to it directly, and the
    // layer reads from it.
    const auto reports = boost::make_shared<NeighborReports>();
    const double x = OfficeScene::robotX, y = OfficeScene::robotY;
    const auto batch = boost::make_shared<std::vector<message::Message<NeighborReportList>>>(1);
    // Placed around the connected robot. The last one has no turn, so its path is a straight line
    // from x - 2.5 to x + 1.5 at y - 0.8.
    batch->back().payload = {neighbour(x + 1.5, y + 0.5, 0.3, 0.02), neighbour(x - 1.2, y + 1.8, -1.2, -0.03),
                             neighbour(x + 0.8, y - 2.0, 2.4, 0.04), neighbour(x - 2.5, y - 0.8, 0.0, 0)};
    reports->onReports(batch);
    const auto neighbours = boost::make_shared<NeighborRobotsLayer>(reports, layers);
    neighbours->setVisible(true);
    layers->addLayer(neighbours);

    // The view gets a pointer to this object, so it is declared before the window and outlives it.
    FakeRobotData data;
    data.pose = {x, y, 0, OfficeScene::robotYaw, 0, 0};
    data.poseChanged = true;
    const auto& floor = OfficeScene::floorPlan();
    data.exploreMap.mergeCells(pilotdeck::test::OfficeFloor::corner, pilotdeck::test::OfficeFloor::corner,
                               pilotdeck::test::OfficeFloor::resolution, pilotdeck::test::OfficeFloor::cells,
                               pilotdeck::test::OfficeFloor::cells, floor.grid.data());
    QWidget top;
    top.resize(frameWidth, frameHeight);
    auto* view = new CapturingMapView(&top, QSize(frameWidth, frameHeight));
    view->setGeometry(0, 0, frameWidth, frameHeight);
    top.show();
    // The view is initialised only once its window is really on screen.
    ASSERT_TRUE(pilotdeck::test::waitExposed(&top));
    ASSERT_EQ(view->initialize(&data), 0);
    view->centerOnRobot();
    for (int i = 0; i < 30; ++i) {
        view->renderFrame();
        // Cleared after each frame, so the first frame still finds the merged cells marked as
        // changed and the later ones do not take them for new.
        data.exploreMap.resetChanges();
    }
    // Taken before shutdown, so the checks and the saved file do not depend on the view any more.
    const QImage frame = view->frame;
    ASSERT_EQ(frame.size(), QSize(frameWidth, frameHeight));
    EXPECT_TRUE(frame.save(screenshotPath(QStringLiteral("neighbor_robots_3d.png"))));
    view->shutdown();
    // The context comes from getApplicationContext and is not this test's own, so the service
    // added above is taken out again.
    context->removeService(layers);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
