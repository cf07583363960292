// One frame of the virtual-wall layer with 500 selected walls that do not
// change, against the same frame with nothing selected, in the same run.
#include "layers/layer_manager_service.h"
#include "layers/virtual_wall_layer.h"
#include "support/app/null_view.h"
#include "support/app/workspace_host.h"
#include "support/ratio_report.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cstdlib>
#include <vector>

namespace {

using namespace vemo::kairon::pilot_deck;

// Holds a workspace and a layer service with 500 walls in the robot data, of which the first few
// are selected. Both benchmarks draw the same walls, so their times differ only by the selection.
struct WallFrame {
    explicit WallFrame(int selected)
    {
        host.context->addService(layers);
        layers->addLayer(layer);
        auto& data = host.robots->robotData();
        for (int i = 0; i < 500; ++i) {
            const float y = 0.3f * float(i);
            data.walls.push_back(vemo::core::Line{0, y, 2, y, i + 1});
        }
        // selected must not exceed the 500 walls made above, since it indexes them directly.
        for (int i = 0; i < selected; ++i) host.workspace->addSelection(data.walls[size_t(i)], 1, 0xFF00C0FF, false);
        layers->attachRobot(&data, view.frontEnd());
        // One frame runs here, so first-time work stays out of the timed loop.
        frame();
    }
    // Runs while the view and the services still exist, as members are destroyed only after this
    // body.
    ~WallFrame() { layers->detachRobot(view.frontEnd()); }
    void frame() { layers->updateLayers(&host.robots->robotData(), view.frontEnd()); }

    test::WorkspaceHost host;
    // Takes its data from host, which must therefore be declared first.
    test::NullView view{&host.robots->robotData()};
    boost::shared_ptr<LayerManagerService> layers = LayerManagerService::create();
    boost::shared_ptr<VirtualWallLayer> layer = boost::make_shared<VirtualWallLayer>(host.context);
};

void wall_selection_frame(benchmark::State& state)
{
    WallFrame walls(500);
    for (auto _ : state) walls.frame();
}

void empty_selection_frame(benchmark::State& state)
{
    WallFrame walls(0);
    for (auto _ : state) walls.frame();
}

BENCHMARK(empty_selection_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(wall_selection_frame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The workspace's view and cursor are widgets.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    // The ratio is the empty frame's time over the selected one's: 2 µs against 4 µs prints 0.50x,
    // and a value near 1 means the unchanged selection costs almost nothing.
    return pilotdeck::bench::runWithRatios(argc, argv, {{"wall_selection_frame", "empty_selection_frame"}});
}
