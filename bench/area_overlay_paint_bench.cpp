// One overlay paint of the restricted and elevator layers with 500 restricted
// and 200 elevator areas of six scheduling points each, against drawing the
// same icons and labels from points parsed beforehand, in the same run.
#include "areas/common/area_geometry.h"
#include "areas/common/area_metadata.h"
#include "areas/elevator_area/elevator_area_plugin.h"
#include "areas/schedule_area/schedule_area_plugin.h"
#include "core/metadata_json.h"
#include "host_api/layers/layer2d_painter.h"
#include "layers/layer_manager_service.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/null_view.h"
#include "support/app/recording_command_manager.h"
#include "support/app/workspace_host.h"
#include "support/ratio_report.h"
#include "support/test_executable.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vemo::kairon::pilot_deck;
using vemo::features::artifact_provider::ArtifactUsage;
using vemo::features::artifact_provider::RectangleArea;

// Paints the overlays of two area plugins into an off-screen image through the layer manager, and
// times that against a loop drawing a ready list of icons and labels. Both benchmarks build the
// same OverlayScene and set up their painters inside the timed loop, so that cost falls on both
// sides. The difference is what the layers do besides drawing, such as getting points and labels
// out of the metadata. This path is where the plugins' directories are found, and the icon is
// loaded from there too.
const std::string plugins = pilotdeck::test::besideTestExecutable("../plugins");

std::vector<RectangleArea> floorAreas()
{
    std::vector<RectangleArea> areas;
    // Indices 0 to 499 become restricted areas and 500 to 699 elevators, with ids 1 to 700 unique
    // across both. They share a grid of 25 columns: i = 699 gives column 24 and row 27, so x = 7.4
    // and y = 5.6.
    for (int i = 0; i < 700; ++i) {
        const bool lift = i >= 500;
        const float x = 0.2f + 0.3f * float(i % 25), y = 0.2f + 0.2f * float(i / 25);
        RectangleArea area({x, y}, {x + 0.2f, y}, 0.05f,
                           lift ? ArtifactUsage::ElevatorArea : ArtifactUsage::RestrictedArea);
        area.id = uint32_t(i + 1);
        if (lift) {
            area.metadata[area_keys::elevatorId] = "Lift " + std::to_string(i);
            vemo::core::setTyped(area.metadata, area_keys::elevatorSchedulingPointDist, 0.1);
            vemo::core::setTyped(area.metadata, area_keys::elevatorDoorType, 2);
            // Two extra points go on the front side at x and two on the rear at x + 0.2, the two
            // ends of the area, at 0.05 and 0.1 above its line.
            writeElevatorPoints(area.metadata, area_keys::elevatorExtraFrontSchedulingPoints,
                                {{x, y + 0.05, 0}, {x, y + 0.1, 0}});
            writeElevatorPoints(area.metadata, area_keys::elevatorExtraRearSchedulingPoints,
                                {{x + 0.2, y + 0.05, 0}, {x + 0.2, y + 0.1, 0}});
        } else {
            std::vector<vemo::core::Vector2f> points;
            // Six points 0.04 apart run from x to x + 0.2, the full length of the area.
            for (int p = 0; p < 6; ++p) points.emplace_back(x + 0.04f * float(p), y + 0.05f);
            writeRestrictedPoints(area.metadata, points);
        }
        areas.push_back(std::move(area));
    }
    return areas;
}

struct OverlayScene {
    // Services come first, then the plugins, then the areas, and the robot is attached last, when
    // its data is complete. The image is filled because a new QImage has undefined pixels; the
    // benchmarks do not clear it between frames.
    OverlayScene()
    {
        host.context->addService(layers);
        host.context->addService(commands);
        host.robots->connectRobot();
        const auto pluginHost = boost::make_shared<test::FakePluginHost>(host.context);
        start<ScheduleAreaPlugin>(pluginHost);
        start<ElevatorAreaPlugin>(pluginHost);
        host.robots->robotData().areas = floorAreas();
        layers->attachRobot(&host.robots->robotData(), view.frontEnd());
        image.fill(Qt::transparent);
    }
    // Detaches the robot before the plugins are finalized, and keeps both services in the context
    // until the plugins are done.
    ~OverlayScene()
    {
        layers->detachRobot(view.frontEnd());
        for (const auto& finalize : finalizers) finalize();
        host.context->removeService(commands);
        host.context->removeService(layers);
    }
    template <class Plugin>
    void start(const boost::shared_ptr<test::FakePluginHost>& pluginHost)
    {
        const auto plugin = boost::make_shared<Plugin>();
        // The directory is set before initialize, so that it is known while the plugin starts. It
        // is the plugins path plus the plugin's own identifier.
        plugin->setPluginDirectory(plugins + "/" + Plugin::values().identifier);
        plugin->initialize(pluginHost);
        finalizers.push_back([plugin] { plugin->finalize(); });
    }

    // Must stay ahead of view, which is given a pointer to this host's robot data; members are
    // destroyed in reverse order.
    test::WorkspaceHost host;
    test::NullView view{&host.robots->robotData()};
    boost::shared_ptr<LayerManagerService> layers = LayerManagerService::create();
    boost::shared_ptr<test::RecordingCommandManager> commands = boost::make_shared<test::RecordingCommandManager>();
    std::vector<std::function<void()>> finalizers;
    QImage image{800, 600, QImage::Format_ARGB32_Premultiplied};
};

void area_overlay_paint(benchmark::State& state)
{
    OverlayScene scene;
    for (auto _ : state) {
        QPainter painter(&scene.image);
        // Declared after the QPainter it draws with, so it is destroyed first at the end of the
        // iteration.
        Layer2dPainter kit(&painter, scene.image.rect());
        scene.layers->paintLayerOverlays(&scene.host.robots->robotData(), &kit);
    }
}

// Everything up to the timed loop is preparation: the icon, the font and a flat list of positions
// with finished labels. The loop is left with converting map positions to the screen and drawing.
void preparsed_points(benchmark::State& state)
{
    OverlayScene scene;
    const auto icon = scene.layers->createLayer2dImage(
        QString::fromStdString(plugins + "/pilotdeck.plugin.schedule_area/res/images/icons/SchedulingPoint.png")
            .toStdWString());
    const auto font = scene.layers->createLayer2dFont(L"Segoe UI", 9.0);
    struct Drawn {
        MapPoint at;
        std::wstring label;
    };
    std::vector<Drawn> drawn;
    // With six points per area the list holds 500 × 6 = 3000 entries for the restricted areas and
    // 200 × 7 = 1400 for the elevators, whose seventh entry is the lift's own label.
    for (const RectangleArea& area : scene.host.robots->robotData().areas) {
        if (area.usage == ArtifactUsage::RestrictedArea) {
            for (const NamedPoint& point : restrictedSchedulingPoints(area))
                drawn.push_back({{point.point.x(), point.point.y()}, overlayLabel(point.name)});
            continue;
        }
        // The lift's name goes at the middle of its rectangle. The at() call relies on floorAreas
        // having given every elevator an id, and would throw otherwise.
        drawn.push_back({{(area.rect.startX + area.rect.endX) / 2, (area.rect.startY + area.rect.endY) / 2},
                         overlayLabel(area.metadata.at(area_keys::elevatorId))});
        const auto points = elevatorSchedulingPoints(area);
        // Walks the two sides by address, so neither list is copied.
        for (const auto* side : {&points->front, &points->rear}) {
            for (const NamedPoint& point : *side)
                drawn.push_back({{point.point.x(), point.point.y()}, overlayLabel(point.name)});
        }
    }
    const Layer2dSize size = icon->size();
    for (auto _ : state) {
        QPainter painter(&scene.image);
        Layer2dPainter kit(&painter, scene.image.rect());
        for (const Drawn& each : drawn) {
            QPoint screen;
            // A position that cannot be converted loses both its icon and its label.
            if (!scene.host.workspace->mapToScreen(each.at, screen)) continue;
            // Puts the middle of the icon's bottom edge on the point, with the label to the right
            // of its top. For a 16 × 20 icon at screen (100, 100), the image starts at (92, 80)
            // and the text at (110, 80).
            kit.drawImage({screen.x() - size.width / 2, screen.y() - size.height, size.width, size.height}, icon);
            kit.drawText({screen.x() + size.width / 2 + 2, screen.y() - size.height}, each.label, font, 0xff000000,
                         0x66999999, 0xff000000);
        }
    }
}

BENCHMARK(preparsed_points)->Unit(benchmark::kMillisecond);
BENCHMARK(area_overlay_paint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The workspace's view is a widget.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Created before any scene, since the scenes are made while runWithRatios runs the benchmarks.
    QApplication application(argc, argv);
    return pilotdeck::bench::runWithRatios(argc, argv, {{"area_overlay_paint", "preparsed_points"}});
}
