// The operational map filter on a 4000 × 4000 explore map (0.05 m cells) with
// ten tracks, against a naive median (std::nth_element over each 3 × 3 window)
// of the same band cells. The map has rooms of free space, walls, small
// obstacles (some with a free hole) and an unknown margin.
#include "algorithm/grid_cell_helper/grid_cells.h"
#include "algorithm/grid_cell_helper/oriented_circle_ends_bounding_area.h"
#include "features/location_provider/bitmap_map.h"
#include "features/location_provider/operational_map_filter.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

using namespace vemo::features::location_provider;
using vemo::algorithm::GridCellHelper::CellGrid;
using vemo::algorithm::GridCellHelper::CellRun;

constexpr int32_t side = 4000;
constexpr float resolution = 0.05f;
// At 0.05 per cell this reaches 16 cells to each side of a track.
constexpr float expandRadius = 0.8f;

// Cells are written as signed values: 0 for unknown, negative for free, positive for occupied.
// Later steps overwrite earlier ones, so walls replace free space and obstacles may replace both.
std::vector<uint8_t> exploreCells()
{
    std::vector<int8_t> cells(static_cast<std::size_t>(side) * side, 0);
    uint32_t seed = 12345;
    // A generator with a fixed seed gives the same map on every run; the unsigned arithmetic wraps
    // by definition.
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    const auto at = [&cells](int32_t row, int32_t column) -> int8_t& {
        return cells[static_cast<std::size_t>(row) * side + column];
    };
    const int32_t margin = 300;
    // The shift keeps the top five bits, 0 to 31, so free cells vary from -30 to -61 and the
    // medians have differing values to order.
    for (int32_t row = margin; row < side - margin; ++row)
        for (int32_t column = margin; column < side - margin; ++column)
            at(row, column) = static_cast<int8_t>(-30 - static_cast<int32_t>(next() >> 27));
    // Walls every 400 cells, four cells thick, with a door every other room.
    for (int32_t line = margin; line < side - margin; line += 400)
        for (int32_t along = margin; along < side - margin; ++along) {
            // Skips 600 to 619, 1000 to 1019 and so on, leaving a twenty-cell gap in the
            // horizontal and the vertical wall alike.
            if ((along / 200) % 2 == 1 && along % 200 < 20)
                continue;
            for (int32_t t = 0; t < 4; ++t) {
                at(line + t, along) = 90;
                at(along, line + t) = 90;
            }
        }
    // Small obstacles; every fourth has a free hole that the filter fills.
    for (int i = 0; i < 4000; ++i) {
        // The remainder is at most 3396, so a block starts at 3696 at the latest and its third row
        // or column, 3698, still lies inside the margin.
        const int32_t row = margin + static_cast<int32_t>(next() % (side - 2 * margin - 3));
        const int32_t column = margin + static_cast<int32_t>(next() % (side - 2 * margin - 3));
        for (int32_t r = 0; r < 3; ++r)
            for (int32_t c = 0; c < 3; ++c) at(row + r, column + c) = 60;
        if (i % 4 == 0)
            at(row + 1, column + 1) = -20;
    }
    // Each negative value wraps to its unsigned byte, -30 to 226 for example; reading the byte
    // back as int8_t restores it.
    return std::vector<uint8_t>(cells.begin(), cells.end());
}

// Five tracks run mainly along x and five mainly along y, all slightly slanted. For k = 0 they go
// from (20, 31) to (180, 34) and from (27, 20) to (33, 180).
std::vector<vemo::core::Line> tracks()
{
    std::vector<vemo::core::Line> lines;
    for (int k = 0; k < 5; ++k) {
        const float across = 31.0f + 33.0f * k;
        lines.push_back({20.0f, across, 180.0f, across + 3.0f, k});
        lines.push_back({across - 4.0f, 20.0f, across + 2.0f, 180.0f, 5 + k});
    }
    return lines;
}

const std::vector<uint8_t>& originalCells()
{
    // Built once on first use, so both benchmarks work on identical cells and the 16 million cells
    // are not generated again.
    static const std::vector<uint8_t> cells = exploreCells();
    return cells;
}

// Indices of the cells whose centre lies within the expand radius of a track.
std::vector<std::size_t> bandCells()
{
    const CellGrid grid(resolution, 0, 0, side, side);
    // One flag per cell makes a cell covered by several crossing tracks count once.
    std::vector<bool> inBand(static_cast<std::size_t>(side) * side, false);
    std::vector<CellRun> runs;
    for (const vemo::core::Line& line : tracks()) {
        const vemo::algorithm::GridCellHelper::OrientedCircleEndsBoundingArea capsule(
            vemo::core::Vector2f(line.startX, line.startY), vemo::core::Vector2f(line.endX, line.endY),
            expandRadius);
        vemo::algorithm::GridCellHelper::getCenterCoveredCells(capsule, grid, runs);
        for (const CellRun& run : runs)
            for (int32_t column = run.beginColumn; column < run.endColumn; ++column)
                inBand[static_cast<std::size_t>(run.row) * side + column] = true;
    }
    // Scanning the flags in index order yields the band row by row, without duplicates.
    std::vector<std::size_t> band;
    for (std::size_t i = 0; i < inBand.size(); ++i)
        if (inBand[i])
            band.push_back(i);
    return band;
}

void BM_OperationalMapFilter(benchmark::State& state)
{
    BitmapMap map;
    const std::vector<vemo::core::Line> lines = tracks();
    for (auto _ : state) {
        // The map gets the original cells back before every pass, with the clock stopped, so that
        // each pass filters unfiltered data and the refill is not measured.
        state.PauseTiming();
        map.setMapData(vemo::core::Vector2f(0, 0), Eigen::Vector2i(side, side), resolution, originalCells(), 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(applyOperationalMapFilter(lines, map, 1, expandRadius, -1.0f, 2));
    }
    state.counters["band cells"] = static_cast<double>(bandCells().size());
}
BENCHMARK(BM_OperationalMapFilter)->Unit(benchmark::kMillisecond);

void BM_NaiveMedianOverBand(benchmark::State& state)
{
    const std::vector<std::size_t> band = bandCells();
    const std::vector<uint8_t>& cells = originalCells();
    // The median needs the signed order. As an unsigned byte, free -30 would be 226 and rank above
    // an occupied 90.
    const int8_t* source = reinterpret_cast<const int8_t*>(cells.data());
    std::vector<int8_t> out(band.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < band.size(); ++i) {
            const int64_t row = static_cast<int64_t>(band[i] / side);
            const int64_t column = static_cast<int64_t>(band[i] % side);
            // A cell on the map's edge has no full window and keeps its value.
            if (row < 1 || row >= side - 1 || column < 1 || column >= side - 1) {
                out[i] = source[band[i]];
                continue;
            }
            std::array<int8_t, 9> window;
            auto w = window.begin();
            // Copies columns column - 1 to column + 1 of each row; the end pointer is exclusive,
            // and w moves on by three each time.
            for (int64_t r = row - 1; r <= row + 1; ++r)
                w = std::copy(source + r * side + column - 1, source + r * side + column + 2, w);
            // Index 4 is the fifth smallest of nine. A free hole of -20 among eight cells of 60
            // therefore becomes 60. Results go to a separate vector, so no window sees a value
            // already filtered.
            std::nth_element(window.begin(), window.begin() + 4, window.end());
            out[i] = window[4];
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["band cells"] = static_cast<double>(band.size());
}
BENCHMARK(BM_NaiveMedianOverBand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return pilotdeck::bench::runWithRatios(argc, argv, {{"BM_OperationalMapFilter", "BM_NaiveMedianOverBand"}});
}
