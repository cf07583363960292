// Cells whose centre a capsule covers on a 4000 × 4000 grid, walked row by row
// against testing every cell of the grid (and of the capsule's bounding box);
// the capsule covers about 1 % of the grid.
#include "algorithm/grid_cell_helper/grid_cells.h"
#include "algorithm/grid_cell_helper/oriented_circle_ends_bounding_area.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace vemo::algorithm::GridCellHelper;
using vemo::core::Vector2f;

const CellGrid grid(0.05f, 0, 0, 4000, 4000);

// Radius for which the capsule's area is 1 % of the grid: pi r² + 2 L r = A.
OrientedCircleEndsBoundingArea makeCapsule() {
    const Vector2f start(50, 60), end(150, 120);
    const double length = (end - start).norm();
    const double area = 0.01 * 200.0 * 200.0;
    const double radius = (-2 * length + std::sqrt(4 * length * length + 4 * M_PI * area)) / (2 * M_PI);
    return OrientedCircleEndsBoundingArea(start, end, static_cast<float>(radius));
}

const OrientedCircleEndsBoundingArea capsule = makeCapsule();

void reportCovered(benchmark::State& state, int64_t covered) {
    state.counters["covered"] = static_cast<double>(covered);
    state.SetItemsProcessed(state.iterations() * covered);
}

// A walk that gives the runs of its cells, timed with counting them.
template <typename Walk>
void benchRuns(benchmark::State& state, Walk walk) {
    std::vector<CellRun> runs;
    int64_t covered = 0;
    for (auto _ : state) {
        walk(capsule, grid, runs);
        covered = 0;
        for (const CellRun& run : runs) covered += run.endColumn - run.beginColumn;
        benchmark::DoNotOptimize(covered);
    }
    reportCovered(state, covered);
}

// The reference: a test of every cell of the range, one at a time.
template <typename CellTest>
void benchEachCell(benchmark::State& state, const CellRange& range, CellTest test) {
    int64_t covered = 0;
    for (auto _ : state) {
        covered = 0;
        for (int32_t row = range.y0; row <= range.y1; ++row) {
            for (int32_t column = range.x0; column <= range.x1; ++column) {
                covered += test(column, row) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(covered);
    }
    reportCovered(state, covered);
}

bool centerCovered(int32_t column, int32_t row) {
    return capsule.contains(getCellCenter(grid, column, row));
}

bool cellIntersected(int32_t column, int32_t row) {
    const float minX = static_cast<float>(column) * grid.resolution + grid.originX;
    const float minY = static_cast<float>(row) * grid.resolution + grid.originY;
    return capsule.intersects(AABB2D(minX, minY, minX + grid.resolution, minY + grid.resolution));
}

void BM_CapsuleCenterCoveredCells(benchmark::State& state) {
    benchRuns(state, [](const auto& area, const CellGrid& g, std::vector<CellRun>& runs) {
        getCenterCoveredCells(area, g, runs);
    });
}
BENCHMARK(BM_CapsuleCenterCoveredCells)->Unit(benchmark::kMillisecond);

void BM_CapsuleContainsEveryCell(benchmark::State& state) {
    benchEachCell(state, CellRange{0, 0, grid.cellsX - 1, grid.cellsY - 1}, centerCovered);
}
BENCHMARK(BM_CapsuleContainsEveryCell)->Unit(benchmark::kMillisecond);

// The same test limited to the cells of the capsule's bounding box.
void BM_CapsuleContainsBoundingBoxCells(benchmark::State& state) {
    benchEachCell(state, getCellRange(grid, capsule.getBoundingBox()), centerCovered);
}
BENCHMARK(BM_CapsuleContainsBoundingBoxCells)->Unit(benchmark::kMillisecond);

void BM_CapsuleIntersectedCells(benchmark::State& state) {
    benchRuns(state, [](const auto& area, const CellGrid& g, std::vector<CellRun>& runs) {
        getIntersectedCells(area, g, runs);
    });
}
BENCHMARK(BM_CapsuleIntersectedCells)->Unit(benchmark::kMillisecond);

void BM_CapsuleIntersectsBoundingBoxCells(benchmark::State& state) {
    benchEachCell(state, getCellRange(grid, capsule.getBoundingBox()), cellIntersected);
}
BENCHMARK(BM_CapsuleIntersectsBoundingBoxCells)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"BM_CapsuleCenterCoveredCells", "BM_CapsuleContainsEveryCell"},
                                            {"BM_CapsuleCenterCoveredCells", "BM_CapsuleContainsBoundingBoxCells"},
                                            {"BM_CapsuleIntersectedCells", "BM_CapsuleIntersectsBoundingBoxCells"}});
}
