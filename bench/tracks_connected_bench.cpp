// The track connectivity walk over grid networks (rows and columns spanning
// the grid, given interleaved) of 1,000, 5,000 and 20,000 lines, against the
// same segment tests made bare in the same run: the first line against every
// other, then the first column found against the remaining rows.
#include "services/tracks_connected.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using vemo::core::Line;
using namespace vemo::kairon::pilot_deck;

std::vector<Line> grid(int count)
{
    const int half = count / 2;
    const float span = float(half);
    std::vector<Line> lines;
    for (int i = 0; i < half; ++i) {
        lines.push_back({0, float(i) + 0.5f, span, float(i) + 0.5f, 2 * i});
        lines.push_back({float(i) + 0.5f, 0, float(i) + 0.5f, span, 2 * i + 1});
    }
    return lines;
}

bool meet(const Line& a, const Line& b)
{
    float x = 0;
    float y = 0;
    return segmentsMeet(a.startX, a.startY, a.endX, a.endY, b.startX, b.startY, b.endX, b.endY, trackMeetTolerance, x,
                        y);
}

void BM_TracksConnected(benchmark::State& state)
{
    const std::vector<Line> lines = grid(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tracksConnected(lines));
}

void BM_BareSegmentTests(benchmark::State& state)
{
    const std::vector<Line> lines = grid(int(state.range(0)));
    for (auto _ : state) {
        int met = 0;
        for (size_t j = 1; j < lines.size(); ++j) met += meet(lines[0], lines[j]);
        for (size_t j = 2; j < lines.size(); j += 2) met += meet(lines[1], lines[j]);
        benchmark::DoNotOptimize(met);
    }
}

BENCHMARK(BM_TracksConnected)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSegmentTests)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    std::vector<pilotdeck::bench::Ratio> ratios;
    for (const char* size : {"1000", "5000", "20000"})
        ratios.push_back({std::string("BM_TracksConnected/") + size, std::string("BM_BareSegmentTests/") + size,
                          std::string("tracks_connected vs bare_segment_tests (") + size + " lines)"});
    return pilotdeck::bench::runWithRatios(argc, argv, ratios);
}
