// The track obstacle check over a 5 m diagonal through the grid store's
// cell lookup, against the same band walk reading a raw cell array; and a
// frame of the track layer with 200 selected tracks that did not change,
// against handing the selection to its object every frame.
#include "host_api/controller/grid_map/map_manager.h"
#include "framework/robot_lines_layer.h"
#include "layers/layer_manager_service.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/null_view.h"
#include "support/app/workspace_host.h"
#include "support/ratio_report.h"
#include "tools/virtualtrack/track_obstacle_check.h"
#include "tools/virtualtrack/virtual_track_plugin.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using namespace vemo::kairon::pilot_deck;
using vemo::robot_platforms::kairon::data::MapManager;

constexpr int side = 200;
constexpr float cell = 0.05f;
constexpr float clearance = 0.18f;
const vemo::core::Line diagonal{2, 2, 2 + 5 / std::sqrt(2.0f), 2 + 5 / std::sqrt(2.0f), 0};

struct FreeMap {
    FreeMap() { map.mergeCells(0, 0, cell, side, side, cells.data()); }
    std::vector<int8_t> cells = std::vector<int8_t>(side * side, 0);
    MapManager map;
};

void obstacle_check(benchmark::State& state)
{
    const FreeMap free;
    for (auto _ : state) benchmark::DoNotOptimize(checkBand(free.map, diagonal, clearance));
}

// The reference reads the cells of the same rows and column spans straight from the array.
void raw_band_scan(benchmark::State& state)
{
    const FreeMap free;
    const float dx = diagonal.endX - diagonal.startX;
    const float dy = diagonal.endY - diagonal.startY;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float ux = dx / length;
    const float uy = dy / length;
    const float reach = clearance * (std::abs(ux) + std::abs(uy));
    for (auto _ : state) {
        bool blocked = false;
        const int firstRow = int((std::min(diagonal.startY, diagonal.endY) - reach) / cell);
        const int lastRow = int((std::max(diagonal.startY, diagonal.endY) + reach) / cell);
        for (int row = firstRow; row <= lastRow && !blocked; ++row) {
            // The band's span along the row, as the diagonal runs at 45 degrees.
            const float y = (float(row) + 0.5f) * cell;
            const float centre = diagonal.startX + (y - diagonal.startY) * ux / uy;
            const int first = std::max(0, int((centre - reach - cell) / cell));
            const int last = std::min(side - 1, int((centre + reach + cell) / cell));
            for (int column = first; column <= last; ++column)
                blocked = blocked || free.cells[size_t(row) * side + size_t(column)] < -10;
        }
        benchmark::DoNotOptimize(blocked);
    }
}

struct TrackFrame {
    TrackFrame()
    {
        host.context->addService(layers);
        if (!plugin->initialize(pluginHost)) std::abort();
        auto& data = host.robots->robotData();
        for (int i = 0; i < 200; ++i) {
            const float y = 0.3f * float(i);
            data.tracks.push_back(vemo::core::Line{0, y, 2, y, i + 1});
            host.workspace->addSelection(data.tracks.back(), 2, 0xFF3CB371, false);
        }
        plugin->layer()->attachRobot(&data, view.frontEnd());
        frame();
    }
    ~TrackFrame()
    {
        plugin->finalize();
        host.context->removeService(layers);
    }
    void frame() { plugin->layer()->update(&host.robots->robotData(), view.frontEnd()); }

    test::WorkspaceHost host;
    test::NullView view{&host.robots->robotData()};
    boost::shared_ptr<LayerManagerService> layers = LayerManagerService::create();
    boost::shared_ptr<test::FakePluginHost> pluginHost = boost::make_shared<test::FakePluginHost>(host.context);
    boost::shared_ptr<VirtualTrackPlugin> plugin = boost::make_shared<VirtualTrackPlugin>();
};

void layer_frame_unchanged_selection(benchmark::State& state)
{
    TrackFrame frame;
    for (auto _ : state) frame.frame();
}

void rebuild_every_frame(benchmark::State& state)
{
    TrackFrame frame;
    const auto selected = frame.layers->createStyleLineObject(frame.view.frontEnd(), 0xFF3CB371, 0.05f, 0.015f);
    // What a layer that hands the selection on every frame does.
    for (auto _ : state) selected->setLines(frame.host.workspace->selectionOfKind(2));
}

BENCHMARK(raw_band_scan)->Unit(benchmark::kMicrosecond);
BENCHMARK(obstacle_check)->Unit(benchmark::kMicrosecond);
BENCHMARK(rebuild_every_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(layer_frame_unchanged_selection)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The workspace's view and cursor are widgets.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"obstacle_check", "raw_band_scan"},
                                            {"layer_frame_unchanged_selection", "rebuild_every_frame"}});
}
