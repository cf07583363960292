// One frame of the host's 3D view with the six area layers over the office
// floor: areas of every kind with an elevator's sills, a forbidden margin, a
// selection and a line being drawn, then the overlay's scheduling points and
// the elevator's id painted over the frame as the view's front layer does.
#include "area_members.h"

#include "areas/common/area_metadata.h"
#include "context/application_context.h"
#include "core/metadata_json.h"
#include "host_api/layers/layer2d_painter.h"
#include "layers/layer_manager_service.h"
#include "main/host_composition.h"
#include "support/app/capturing_map_view.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/fake_robot_data.h"
#include "support/app/office_scene.h"
#include "support/app/recording_command_manager.h"
#include "support/app/screenshot.h"
#include "support/test_executable.h"
#include "support/window_exposed.h"
#include "workmodes/host_workmode_catalogue.h"
#include "workspace/workspace_service.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;
using pilotdeck::test::area;
using pilotdeck::test::OfficeScene;

// The order matters to the test below, which selects the stairs as data.areas[2]. A new area goes
// at the end, or that index has to move with it.
std::vector<RectangleArea> floorAreas()
{
    RectangleArea corridor = area(7, ArtifactUsage::RestrictedArea, -1.5f, 3, 3.5f, 3, 0.6f);
    // Both points lie outside the rectangle. The corridor starts at x = -1.5 and reaches from y =
    // 2.4 to 3.6, so (-1.8, 3) is 0.3 before its start and (1, 3.9) is 0.3 above its edge.
    writeRestrictedPoints(corridor.metadata, {{-1.8f, 3}, {1, 3.9f}});
    RectangleArea lift = area(3, ArtifactUsage::ElevatorArea, 4.5f, 3, 5.7f, 3, 0.7f);
    lift.metadata[area_keys::elevatorId] = "Lift A";
    core::setTyped(lift.metadata, area_keys::elevatorSillWidth, 0.15);
    core::setTyped(lift.metadata, area_keys::elevatorDoorType, 2);
    // Going by what the elevator overlay test expects, the front point lies this far before the
    // start: x = 4.5 - 0.6 = 3.9, y = 3.
    core::setTyped(lift.metadata, area_keys::elevatorSchedulingPointDist, 0.6);
    // The escape distance is taken off every side for the margin, as the forbidden layer test
    // checks: half width 0.7 becomes 0.5 and length 1.5 becomes 1.1.
    RectangleArea stairs = area(4, ArtifactUsage::ForbiddenArea, -2, -1.5f, -0.5f, -1.5f, 0.7f);
    core::setTyped(stairs.metadata, area_keys::escapeDistance, 0.2);
    return {corridor,
            lift,
            stairs,
            area(5, ArtifactUsage::DangerousArea, 3, -1, 4.5f, -1, 0.6f),
            area(6, ArtifactUsage::CoverageArea, 0, -0.5f, 2.5f, -0.5f, 1.2f),
            area(8, ArtifactUsage::MaintenanceArea, 4.5f, 1, 5.5f, 1, 0.4f)};
}

// Makes one plug-in and initialises it against the host. The directory is set first, so it is
// known by the time initialize runs. The check is an EXPECT because an ASSERT returns without a
// value and can't be used in a function that returns one; a plug-in that failed to initialise is
// still returned.
template <class Plugin>
boost::shared_ptr<Plugin> started(const boost::shared_ptr<FakePluginHost>& host)
{
    const auto plugin = boost::make_shared<Plugin>();
    plugin->setPluginDirectory(pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) + "/" +
                               Plugin::values().identifier);
    EXPECT_TRUE(plugin->initialize(host));
    return plugin;
}

TEST(AreaLayersScreenshot, six_kinds_over_the_office)
{
    // The test does not make this context itself, so it takes out each of the four services it
    // adds before it ends.
    const boost::shared_ptr<context::ApplicationContext> context = context::getApplicationContext();
    const boost::shared_ptr<LayerManagerService> layers = LayerManagerService::create();
    const auto main = boost::make_shared<FakePilotDeckMain>();
    const auto commands = boost::make_shared<RecordingCommandManager>();
    context->addService(layers);
    context->addService(main);
    context->addService(commands);
    for (const HostLayerRow& row : hostLayers()) layers->addLayer(row.make());
    // Runs before any area plug-in has started, so it only reaches the layers added just above. Of
    // those under the host's prefix the map and the robot stay visible; layers with another prefix
    // keep the visibility they came with.
    for (const auto& layer : layers->layers()) {
        const std::string id = layer->id();
        if (id.rfind("kairon.pilot_deck.layer.", 0) == 0)
            layer->setVisible(id == "kairon.pilot_deck.layer.map" || id == "kairon.pilot_deck.layer.robot");
    }
    const auto host = boost::make_shared<FakePluginHost>(context);
    std::vector<std::function<void()>> finalizers;
    // The closure copies the shared pointer, so each plug-in lives as long as the finalizers list,
    // even though started() hands back only a temporary.
    const auto keep = [&finalizers](auto plugin) { finalizers.push_back([plugin] { plugin->finalize(); }); };
    keep(started<ScheduleAreaPlugin>(host));
    keep(started<ElevatorAreaPlugin>(host));
    keep(started<ForbiddenAreaPlugin>(host));
    keep(started<DangerousAreaPlugin>(host));
    keep(started<CoverageAreaPlugin>(host));
    keep(started<MaintenanceAreaPlugin>(host));

    FakeRobotData data;
    data.pose = core::Pose{OfficeScene::robotX, OfficeScene::robotY, 0, OfficeScene::robotYaw, 0, 0};
    data.poseChanged = true;
    const auto& floor = OfficeScene::floorPlan();
    data.exploreMap.mergeCells(pilotdeck::test::OfficeFloor::corner, pilotdeck::test::OfficeFloor::corner,
                               pilotdeck::test::OfficeFloor::resolution, pilotdeck::test::OfficeFloor::cells,
                               pilotdeck::test::OfficeFloor::cells, floor.grid.data());
    data.areas = floorAreas();
    // Flags the areas as changed for the first frame; the loop below drops the flag after that
    // frame.
    data.areasChanged = true;
    QWidget top;
    top.resize(frameWidth, frameHeight);
    auto* view = new CapturingMapView(&top, QSize(frameWidth, frameHeight));
    view->setGeometry(0, 0, frameWidth, frameHeight);
    top.show();
    ASSERT_TRUE(pilotdeck::test::waitExposed(&top));
    ASSERT_EQ(view->initialize(&data), 0);
    // Without a shell the view's front layer leaves the layer overlays to the
    // test, which paints them over the captured frame below.
    const auto workspace = WorkspaceService::create(view, nullptr, context, HostWorkmodeCatalogue::create());
    context->addService(workspace);
    // The stairs are selected, and a new coverage area is being drawn.
    workspace->addAreaItem(int(ArtifactUsage::ForbiddenArea), data.areas[2]);
    workspace->addSelection(core::Line{-2.5f, 1.2f, -0.5f, 1.8f, 0}, 0, 0xff3cb371, false);

    view->centerOnRobot();
    // Each pass is one host frame: update event, render, end event. The change flags are cleared
    // after the first pass, so the other nineteen draw areas and map cells that no longer count as
    // changed, and the picture shows what the layers kept.
    for (int i = 0; i < 20; ++i) {
        main->updateEvent().fire();
        view->renderFrame();
        main->updateEndEvent().fire();
        data.areasChanged = false;
        data.exploreMap.resetChanges();
    }
    // The test paints on its own image value, which leaves the view's captured frame as it was.
    QImage frame = view->frame;
    ASSERT_EQ(frame.size(), QSize(frameWidth, frameHeight));
    {
        // The overlay as the front layer paints it, from the frame's own projection.
        QPainter painter(&frame);
        // The enclosing block ends the QPainter before the image is saved below.
        Layer2dPainter overlay(&painter, frame.rect());
        layers->paintLayerOverlays(&data, &overlay);
    }
    // The picture is only written out. No pixel is compared, so a wrong colour or position shows
    // only to someone who looks at the image.
    EXPECT_TRUE(frame.save(screenshotPath(QStringLiteral("area_layers_3d.png"))));

    // Teardown runs from the outside in: the view, the workspace, then the plug-ins while the
    // command, main and layer services are still registered, and last those three in the reverse
    // of the order they were added.
    view->shutdown();
    context->removeService(workspace);
    for (const auto& finalize : finalizers) finalize();
    context->removeService(commands);
    context->removeService(main);
    context->removeService(layers);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
