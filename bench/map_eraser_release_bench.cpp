// The map eraser's release with a 1.0 m brush over a 20 m stroke drawn in a
// zoomed-out view (a trail point every 5 pixels, 0.2 m apart): the region of
// the stroke cut from a 30 m × 10 m explore map, painted and merged back,
// against the same region cut and merged back without painting.
#include "support/qt_main/offscreen_sanitizer_options.h"
#include "support/ratio_report.h"

#include "controller/grid_map/brush_painting.h"
#include "controller/grid_map/rectangle_helpers.h"
#include "support/app/workspace_host.h"
#include "workmodes/map_eraser_workmode.h"

#include <QApplication>

#include <boost/make_shared.hpp>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace vemo::kairon::pilot_deck;
namespace core = vemo::core;
namespace features = vemo::features;
using vemo::robot_platforms::kairon::data::MapManager;

constexpr float pixelsPerMetre = 25;
constexpr float cell = 0.05f;

struct EraserScene {
    EraserScene()
    {
        host.robots->connectRobot();
        host.view.setPixelsPerMetre(pixelsPerMetre);
        const std::vector<int8_t> cells(600 * 200, 0);
        grid().mergeCells(0, 0, cell, 600, 200, cells.data());
        while (workspace().changeEraserSize(true), workspace().eraserSize() < 1.0f) {
        }
        host.workspace->pushWorkmode(eraser);
        for (int x = 125; x <= 625; x += 5) {
            WorkmodeMouseEvent point;
            point.button = point.buttons = WorkmodeMouseButton::Left;
            point.x = x;
            point.y = 125;
            point.mapX = x / pixelsPerMetre;
            point.mapY = 5;
            point.mapValid = true;
            trail.push_back(point);
        }
    }
    MapManager& grid() { return host.robots->robotData().exploreMap; }
    WorkspaceService& workspace() { return *host.workspace; }

    test::WorkspaceHost host;
    boost::shared_ptr<MapEraserWorkmode> eraser = boost::make_shared<MapEraserWorkmode>(host.workspace);
    WorkmodeDragTrail trail;
};

std::unique_ptr<EraserScene> scene;

EraserScene& theScene()
{
    if (!scene) scene = std::make_unique<EraserScene>();
    return *scene;
}

void BM_EraserRelease(benchmark::State& state)
{
    EraserScene& s = theScene();
    int8_t value = 127;
    for (auto _ : state) {
        state.PauseTiming();
        s.eraser->setValue(value = static_cast<int8_t>(value == 127 ? -128 : 127));
        s.eraser->onMousePress(s.trail.front());
        s.eraser->onMouseDrag(s.trail.back(), s.trail);
        state.ResumeTiming();
        s.eraser->onMouseRelease(s.trail.back());
    }
}

void BM_RegionCopy(benchmark::State& state)
{
    EraserScene& s = theScene();
    const core::RectangleF area =
        alignRectToGrid(core::RectangleF(5 - 1.0f, 5 - 1.0f, 20 + 2.0f, 2.0f), cell, cell);
    for (auto _ : state) {
        const features::location_provider::Map region = s.grid().getMap(area);
        s.grid().mergeMap(region);
        benchmark::DoNotOptimize(region.getMapData().data());
    }
}

BENCHMARK(BM_EraserRelease)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegionCopy)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const int result = pilotdeck::bench::runWithRatios(
        argc, argv, {{"BM_EraserRelease", "BM_RegionCopy", "eraser_release vs region_copy"}});
    scene.reset();
    return result;
}
