// The workspace's line-selection refresh, which the move workmode runs at
// every press: 1,000 selected walls against the robot's 1,000 current walls,
// none vanished, against copying the current walls, indexing their ids and one
// hashed id lookup per selected entry, in the same run.
#include "support/app/workspace_host.h"
#include "support/qt_main/offscreen_sanitizer_options.h"
#include "support/ratio_report.h"
#include "workmodes/selection_kind.h"

#include <benchmark/benchmark.h>
#include <QApplication>

#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace {

using vemo::core::Line;
using vemo::kairon::pilot_deck::SelectionKind;
using vemo::kairon::pilot_deck::test::WorkspaceHost;

constexpr int wallCount = 1000;

// Ids as a robot numbers them: not in order.
std::vector<Line> walls()
{
    std::vector<Line> lines;
    for (int i = 0; i < wallCount; ++i) {
        const float y = static_cast<float>(i) * 0.1f;
        lines.push_back(Line{0, y, 2, y, (i * 7919) % 100003 + 1});
    }
    return lines;
}

void BM_RefreshSelection(benchmark::State& state)
{
    WorkspaceHost host;
    host.robots->robotData().walls = walls();
    for (const Line& wall : walls()) host.workspace->addSelection(wall, SelectionKind::Walls, 0xFFA60909, false);
    for (auto _ : state) {
        host.workspace->refreshSelection(SelectionKind::Walls);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * wallCount);
}

void BM_HashedLookup(benchmark::State& state)
{
    const std::vector<Line> current = walls();
    const std::vector<Line> selected = walls();
    for (auto _ : state) {
        const std::vector<Line> copy = current;
        std::unordered_set<int32_t> ids;
        ids.reserve(copy.size());
        for (const Line& line : copy) ids.insert(line.id);
        int found = 0;
        for (const Line& line : selected) found += static_cast<int>(ids.count(line.id));
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * wallCount);
}

BENCHMARK(BM_HashedLookup)->Name("hashed_lookup");
BENCHMARK(BM_RefreshSelection)->Name("refresh_selection");

} // namespace

int main(int argc, char** argv)
{
    // The workspace's view and cursor are widgets.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return pilotdeck::bench::runWithRatios(argc, argv, {{"refresh_selection", "hashed_lookup"}});
}
