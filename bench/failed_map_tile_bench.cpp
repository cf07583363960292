// The placeholder of a failed explorer tile at 2000 cells a side (100 m at
// 5 cm): made from the cached scaled picture, against scaling the picture anew
// for every tile (sizes that keep missing the cache), and against a bare copy
// of the same cells. Items are cells.
#include "controller/failed_map_tile.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using vemo::core::RectangleF;
using vemo::robot_platforms::kairon::ctrl::makeFailedMapTile;

constexpr float block = 100.0f;

float resolutionFor(int cells)
{
    return block / static_cast<float>(cells);
}

void BM_FailedTileCached(benchmark::State& state)
{
    const int cells = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(makeFailedMapTile(RectangleF(0, 0, block, block), block, resolutionFor(cells)));
    state.SetItemsProcessed(state.iterations() * cells * cells);
}

void BM_FailedTileRescaled(benchmark::State& state)
{
    const int cells = static_cast<int>(state.range(0));
    int step = 0;
    for (auto _ : state) {
        // Five sizes in turn: more than the cache keeps.
        const int n = cells + (step++ % 5);
        benchmark::DoNotOptimize(makeFailedMapTile(RectangleF(0, 0, block, block), block, resolutionFor(n)));
    }
    state.SetItemsProcessed(state.iterations() * cells * cells);
}

void BM_CellCopy(benchmark::State& state)
{
    const std::size_t count = static_cast<std::size_t>(state.range(0)) * static_cast<std::size_t>(state.range(0));
    const std::vector<uint8_t> source(count, 7);
    std::vector<uint8_t> target(count);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), count);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}

BENCHMARK(BM_FailedTileCached)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_FailedTileRescaled)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_CellCopy)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace

int main(int argc, char** argv)
{
    const char* const cached = "BM_FailedTileCached/2000/min_time:0.500";
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{cached, "BM_FailedTileRescaled/2000/min_time:0.500"},
                                            {cached, "BM_CellCopy/2000/min_time:0.500"}});
}
