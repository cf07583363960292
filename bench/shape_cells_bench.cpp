// Cells whose centre a capsule covers on a 4000 × 4000 grid, walked row by row,
// against an inlined test of every cell of the capsule's bounding box (and the
// cells a capsule intersects against its own test per cell of that box); the
// capsule covers about 1 % of the grid.
#include "algorithm/grid_cell_helper/grid_cells.h"
#include "algorithm/grid_cell_helper/oriented_circle_ends_bounding_area.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace vemo::algorithm::GridCellHelper;
using vemo::core::Vector2f;

const CellGrid grid(0.05f, 0, 0, 4000, 4000);
const Vector2f capsuleStart(50, 60), capsuleEnd(150, 120);

// Radius for which the capsule's area is 1 % of the grid: pi r² + 2 L r = A.
OrientedCircleEndsBoundingArea makeCapsule() {
    const Vector2f start = capsuleStart, end = capsuleEnd;
    const double length = (end - start).norm();
    const double area = 0.01 * 200.0 * 200.0;
    const double radius = (-2 * length + std::sqrt(4 * length * length + 4 * M_PI * area)) / (2 * M_PI);
    return OrientedCircleEndsBoundingArea(start, end, static_cast<float>(radius));
}

const OrientedCircleEndsBoundingArea capsule = makeCapsule();

// The capsule as the reference tests it, written out so the compiler inlines
// it: a point is covered when its distance to the segment is at most the radius.
struct InlineCapsule {
    float startX, startY, alongX, alongY, lengthSquared, radiusSquared;
};

const InlineCapsule inlineCapsule{capsuleStart.x(),
                                  capsuleStart.y(),
                                  capsuleEnd.x() - capsuleStart.x(),
                                  capsuleEnd.y() - capsuleStart.y(),
                                  (capsuleEnd - capsuleStart).squaredNorm(),
                                  capsule.getStartCircle().getRadius() * capsule.getStartCircle().getRadius()};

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

inline bool centerCovered(int32_t column, int32_t row) {
    const InlineCapsule& c = inlineCapsule;
    const float x = (static_cast<float>(column) + 0.5f) * grid.resolution + grid.originX - c.startX;
    const float y = (static_cast<float>(row) + 0.5f) * grid.resolution + grid.originY - c.startY;
    const float t = std::clamp((x * c.alongX + y * c.alongY) / c.lengthSquared, 0.0f, 1.0f);
    const float dx = x - t * c.alongX, dy = y - t * c.alongY;
    return dx * dx + dy * dy <= c.radiusSquared;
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
    // The walks compute each row's spans from the shape's edges and test only the cells at their ends,
    // so they should stay well ahead of a test per cell.
    return pilotdeck::bench::runWithRatios(
        argc, argv,
        {{"BM_CapsuleCenterCoveredCells", "BM_CapsuleContainsBoundingBoxCells",
          "BM_CapsuleCenterCoveredCells vs BM_CapsuleContainsBoundingBoxCells (goal: spans per row, >> 1)"},
         {"BM_CapsuleIntersectedCells", "BM_CapsuleIntersectsBoundingBoxCells",
          "BM_CapsuleIntersectedCells vs BM_CapsuleIntersectsBoundingBoxCells (goal: spans per row, >> 1)"}});
}
