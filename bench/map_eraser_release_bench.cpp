// The map eraser's release with a 1.0 m brush over a 20 m stroke drawn in a
// zoomed-out view (a trail point every 5 pixels, 0.2 m apart): the region of
// the stroke cut from a 30 m × 10 m explore map, painted and merged back,
// against the same region cut, the brush's cells written by a plain loop over
// each row of them and merged back, and against the cut and merge alone.
#include "support/qt_main/offscreen_sanitizer_options.h"
#include "support/ratio_report.h"

#include "controller/grid_map/brush_painting.h"
#include "host_api/controller/grid_map/rectangle_helpers.h"
#include "support/app/workspace_host.h"
#include "workmodes/map_eraser_workmode.h"

#include <QApplication>

#include <boost/make_shared.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
        // Pushed first, so the eraser takes each size step.
        host.workspace->pushWorkmode(eraser);
        while (workspace().changeEraserSize(true), workspace().eraserSize() < 1.0f) {
        }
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

// Seconds spent in work: only that part of an iteration counts, the clock
// read around it rather than the benchmark's pause, which costs more than a
// release on a machine whose clock reads are system calls.
template <typename Work>
double secondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_EraserRelease(benchmark::State& state)
{
    EraserScene& s = theScene();
    int8_t value = 127;
    for (auto _ : state) {
        s.eraser->setValue(value = static_cast<int8_t>(value == 127 ? -128 : 127));
        s.eraser->onMousePress(s.trail.front());
        s.eraser->onMouseDrag(s.trail.back(), s.trail);
        state.SetIterationTime(secondsOf([&] { s.eraser->onMouseRelease(s.trail.back()); }));
    }
}

// The region the release cuts: the stroke's box grown by the brush, on the grid.
core::RectangleF strokeRegion(const EraserScene& s)
{
    const float brush = s.eraser->size();
    return alignRectToGrid(core::RectangleF(5 - brush, 5 - brush, 20 + 2 * brush, 2 * brush), cell, cell);
}

// A run of brush cells in one row of the region.
struct CellRun {
    size_t first;
    size_t count;
};

// The cells the stroke's brush covers in the region, found once by painting a blank copy.
std::vector<CellRun> brushRuns(EraserScene& s)
{
    const features::location_provider::Map region = s.grid().getMap(strokeRegion(s));
    std::vector<uint8_t>& cells = region.getMapData();
    std::fill(cells.begin(), cells.end(), 0);
    std::vector<core::Vector2f> points;
    for (const WorkmodeMouseEvent& point : s.trail) points.emplace_back(point.mapX, point.mapY);
    paintPolyline(region, points, s.eraser->size(), 1);
    std::vector<CellRun> runs;
    for (size_t i = 0; i < cells.size(); ++i) {
        const bool extends = !runs.empty() && runs.back().first + runs.back().count == i &&
                             i % static_cast<size_t>(region.getMapDimension().x()) != 0;
        if (cells[i] == 0) continue;
        if (extends) ++runs.back().count;
        else runs.push_back({i, 1});
    }
    return runs;
}

void BM_BrushCellsPlainLoop(benchmark::State& state)
{
    EraserScene& s = theScene();
    const std::vector<CellRun> runs = brushRuns(s);
    const core::RectangleF area = strokeRegion(s);
    int8_t value = 127;
    for (auto _ : state) {
        value = static_cast<int8_t>(value == 127 ? -128 : 127);
        state.SetIterationTime(secondsOf([&] {
            const features::location_provider::Map region = s.grid().getMap(area);
            uint8_t* cells = region.getMapData().data();
            const auto fill = static_cast<uint8_t>(value);
            for (const CellRun& run : runs) {
                const size_t end = run.first + run.count;
                for (size_t i = run.first; i < end; ++i) cells[i] = fill;
            }
            s.grid().mergeMap(region);
            benchmark::DoNotOptimize(cells);
        }));
    }
}

void BM_RegionCopy(benchmark::State& state)
{
    EraserScene& s = theScene();
    const core::RectangleF area = strokeRegion(s);
    for (auto _ : state) {
        state.SetIterationTime(secondsOf([&] {
            const features::location_provider::Map region = s.grid().getMap(area);
            s.grid().mergeMap(region);
            benchmark::DoNotOptimize(region.getMapData().data());
        }));
    }
}

BENCHMARK(BM_EraserRelease)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrushCellsPlainLoop)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegionCopy)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const int result = pilotdeck::bench::runWithRatios(
        argc, argv,
        {{"BM_EraserRelease/manual_time", "BM_BrushCellsPlainLoop/manual_time",
          "eraser_release vs brush_cells_plain_loop (goal >= 0.33)"},
         {"BM_EraserRelease/manual_time", "BM_RegionCopy/manual_time",
          "eraser_release vs region_copy (shown, no goal)"}});
    scene.reset();
    return result;
}
