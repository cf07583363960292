// The client grid store's hot paths on full-sync tiles of 2000 × 2000 cells
// (100 m at 0.05 m): merging a tile, cutting one out, growing the buffer and
// resampling it, against memcpy of the same 4 MB in the same run.
#include "host_api/controller/grid_map/map_manager.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using vemo::features::location_provider::BitmapMap;
using vemo::robot_platforms::kairon::data::MapManager;

constexpr int side = 2000;
constexpr float resolution = 0.05f;
constexpr int64_t tileBytes = int64_t{side} * side;

BitmapMap tileAt(float x, float y)
{
    std::vector<uint8_t> cells(static_cast<size_t>(tileBytes));
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<uint8_t>(i * 131);
    BitmapMap tile;
    tile.setMapData({x, y}, {side, side}, resolution, cells, 0);
    return tile;
}

// One tile at (0, 0): the buffer holds it with its margins.
const MapManager& storeWithTile()
{
    static const MapManager store = [] {
        MapManager s;
        s.mergeMap(tileAt(0, 0));
        return s;
    }();
    return store;
}

void bytes(benchmark::State& state)
{
    state.SetBytesProcessed(state.iterations() * tileBytes);
    state.SetItemsProcessed(state.iterations() * tileBytes);
}

void BM_Memcpy(benchmark::State& state)
{
    const BitmapMap tile = tileAt(0, 0);
    const std::vector<uint8_t>& source = tile.getMapData();
    std::vector<uint8_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    bytes(state);
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);

void BM_MergeTile(benchmark::State& state)
{
    MapManager store = storeWithTile();
    const BitmapMap tile = tileAt(0, 0);
    for (auto _ : state) {
        store.mergeMap(tile);
        benchmark::DoNotOptimize(store.getData());
        benchmark::ClobberMemory();
    }
    bytes(state);
}
BENCHMARK(BM_MergeTile)->Unit(benchmark::kMicrosecond);

void BM_CutOutTile(benchmark::State& state)
{
    const MapManager& store = storeWithTile();
    for (auto _ : state) {
        const BitmapMap tile = store.getBitmap({0, 0, side * resolution, side * resolution});
        benchmark::DoNotOptimize(tile.getMapData().data());
    }
    bytes(state);
}
BENCHMARK(BM_CutOutTile)->Unit(benchmark::kMicrosecond);

// Merges the piece into a fresh copy of the one-tile store each iteration.
void mergeIntoFreshStore(benchmark::State& state, const BitmapMap& piece)
{
    for (auto _ : state) {
        state.PauseTiming();
        MapManager store = storeWithTile();
        state.ResumeTiming();
        store.mergeMap(piece);
        benchmark::DoNotOptimize(store.getData());
    }
    bytes(state);
}

// A tile beside the held one: a new buffer twice as wide, the old tile carried over.
void BM_GrowBesideTile(benchmark::State& state)
{
    mergeIntoFreshStore(state, tileAt(side * resolution, 0));
}
BENCHMARK(BM_GrowBesideTile)->Unit(benchmark::kMicrosecond);

// A cell at twice the cell size: the held tile is averaged into the coarser grid.
void BM_ResampleTile(benchmark::State& state)
{
    BitmapMap coarse;
    coarse.setMapData({10, 10}, {1, 1}, 2 * resolution, {1}, 0);
    mergeIntoFreshStore(state, coarse);
}
BENCHMARK(BM_ResampleTile)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"BM_MergeTile", "BM_Memcpy"},
                                            {"BM_CutOutTile", "BM_Memcpy"},
                                            {"BM_GrowBesideTile", "BM_Memcpy"},
                                            {"BM_ResampleTile", "BM_Memcpy"}});
}
