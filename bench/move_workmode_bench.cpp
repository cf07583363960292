// A left press of the move workmode over a thousand selected walls (the
// selection refreshed from the robot's walls, sorted by id, the end points
// linked and the press tested against them), against sorting those thousand
// walls by id.
#include "support/qt_main/offscreen_sanitizer_options.h"
#include "support/ratio_report.h"

#include "support/app/workspace_host.h"
#include "workmodes/move_workmode.h"
#include "workmodes/selection_kind.h"

#include <QApplication>

#include <boost/make_shared.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace vemo::kairon::pilot_deck;
namespace core = vemo::core;

// Joined walls in rows of forty, in shuffled id order as a robot may list them.
std::vector<core::Line> walls()
{
    std::vector<core::Line> lines;
    for (int i = 0; i < 1000; ++i) {
        const float x = static_cast<float>(i % 40) * 0.5f;
        const float y = static_cast<float>(i / 40) * 0.5f;
        lines.push_back(core::Line{x, y, x + 0.5f, y, i + 1});
    }
    std::shuffle(lines.begin(), lines.end(), std::mt19937(7));
    return lines;
}

struct MoveScene {
    MoveScene()
    {
        host.robots->connectRobot();
        host.robots->robotData().walls = lines;
        for (const core::Line& wall : lines)
            host.workspace->addSelection(wall, SelectionKind::Walls, 0xFFA60909, false);
        move->setMovedCallback(SelectionKind::Walls, 0xFFA60909, [](const std::vector<core::Line>&) {});
        press.button = press.buttons = WorkmodeMouseButton::Left;
        press.x = 1000;  // far from every end point: the whole selection is searched
        press.y = 1500;
    }

    std::vector<core::Line> lines = walls();
    test::WorkspaceHost host;
    boost::shared_ptr<MoveWorkmode> move = boost::make_shared<MoveWorkmode>(host.workspace);
    WorkmodeMouseEvent press;
};

std::unique_ptr<MoveScene> scene;

MoveScene& theScene()
{
    if (!scene) scene = std::make_unique<MoveScene>();
    return *scene;
}

void BM_MovePress(benchmark::State& state)
{
    MoveScene& s = theScene();
    for (auto _ : state) benchmark::DoNotOptimize(s.move->onMousePress(s.press));
}

void BM_SortLines(benchmark::State& state)
{
    const std::vector<core::Line> lines = theScene().lines;
    for (auto _ : state) {
        std::vector<core::Line> sorted = lines;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const core::Line& a, const core::Line& b) { return a.id < b.id; });
        benchmark::DoNotOptimize(sorted.data());
    }
}

BENCHMARK(BM_MovePress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortLines)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const int result =
        pilotdeck::bench::runWithRatios(argc, argv, {{"BM_MovePress", "BM_SortLines", "move_press vs sort_lines"}});
    scene.reset();
    return result;
}
