// The neighbour layer's frame with 50 neighbours of 500 path points each,
// against copying the same report vector, which every frame does first. The
// layer also counts the robot objects it made after its first frame: none.
#include "areas/schedule_area/neighbor_robots_layer.h"
#include "layers/layer_manager_service.h"
#include "support/app/null_view.h"
#include "support/ratio_report.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cstdlib>

namespace {

using namespace vemo::kairon::pilot_deck;

// Robot i stands at (i, 1) and its path starts there, running along x in steps of 0.01, so the
// last of the 500 points lies at i + 4.99.
NeighborReportList neighbours()
{
    NeighborReportList reports(50);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        auto& motion = reports[i].motion_status;
        reports[i].robot_size = 0.3f;
        motion.x = float(i);
        motion.y = 1;
        for (int p = 0; p < 500; ++p) motion.path_points.emplace_back(float(i) + 0.01f * float(p), 1.0f);
    }
    return reports;
}

void neighbor_layer_update(benchmark::State& state)
{
    const auto reports = boost::make_shared<NeighborReports>();
    // The provider takes a batch of messages, so the whole neighbour list travels as the payload
    // of a single one.
    const auto batch = boost::make_shared<std::vector<vemo::message::Message<NeighborReportList>>>(1);
    batch->back().payload = neighbours();
    reports->onReports(batch);
    test::NullView view;
    NeighborRobotsLayer layer(reports, LayerManagerService::create());
    layer.setVisible(true);
    layer.attachRobot(nullptr, view.frontEnd());
    // One update runs before the timed loop, so the robot objects made on the first frame are
    // neither timed nor counted by the difference taken at the end.
    layer.update(nullptr, view.frontEnd());
    const std::size_t warm = layer.robotObjectCount(view.frontEnd());
    for (auto _ : state) layer.update(nullptr, view.frontEnd());
    state.counters["robots_made_after_warmup"] = double(layer.robotObjectCount(view.frontEnd()) - warm);
}

void report_copy(benchmark::State& state)
{
    const NeighborReportList reports = neighbours();
    // The copy is made and destroyed inside the loop, so allocating and freeing its storage both
    // count towards the time.
    for (auto _ : state) {
        NeighborReportList copy = reports;
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(report_copy)->Unit(benchmark::kMicrosecond);
BENCHMARK(neighbor_layer_update)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The last argument 0 keeps a platform already set in the environment. This has to precede
    // QApplication, which picks its platform plug-in when constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return pilotdeck::bench::runWithRatios(
        argc, argv, {{"neighbor_layer_update", "report_copy", "neighbor_layer_update vs report_copy"}});
}
