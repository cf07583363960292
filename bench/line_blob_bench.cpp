// Virtual walls and tracks as the robot exchanges them: a list of thousands of
// lines packed into the blob of 20-byte records (run-length packed, then
// base64), and read back from a reply, against memcpy of the packed bytes.
#include "support/ratio_report.h"

#include "core/line.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using vemo::core::Line;

// The fixed seed gives the same lines in every run. Braced initialisers are evaluated left to
// right, so the order of the four random draws is fixed as well. The fifth value is the index,
// which makes each line distinct.
std::vector<Line> lines(int count)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    std::vector<Line> out;
    for (int i = 0; i < count; ++i)
        out.push_back({coordinate(random), coordinate(random), coordinate(random), coordinate(random), i});
    return out;
}

void BM_LineBlobEncode(benchmark::State& state)
{
    const std::vector<Line> input = lines(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(vemo::core::toJson(input));
    // Throughput counts the unpacked records, not the length of the base64 text: 5000 lines of 20
    // bytes are 100000 bytes per iteration, the same amount BM_Memcpy copies.
    state.SetBytesProcessed(int64_t(state.iterations() * input.size() * vemo::core::LINE_RECORD_SIZE));
}

void BM_LineBlobDecode(benchmark::State& state)
{
    const std::vector<Line> input = lines(int(state.range(0)));
    Json::Value reply;
    // The reply is encoded once, before the loop, so only the decoding is timed.
    reply["lines"] = vemo::core::toJson(input);
    for (auto _ : state) benchmark::DoNotOptimize(vemo::core::fromJson<std::vector<Line>>(reply));
    state.SetBytesProcessed(int64_t(state.iterations() * input.size() * vemo::core::LINE_RECORD_SIZE));
}

void BM_Memcpy(benchmark::State& state)
{
    const std::vector<char> packed(std::size_t(state.range(0)) * vemo::core::LINE_RECORD_SIZE, 7);
    std::vector<char> copy(packed.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), packed.data(), packed.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations() * packed.size()));
}

// Arg(5000) is handed over as state.range(0) and also becomes the "/5000" at the end of the
// benchmark's name, which the pairs in main must spell the same way.
BENCHMARK(BM_LineBlobEncode)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineBlobDecode)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"BM_LineBlobEncode/5000", "BM_Memcpy/5000"},
                                            {"BM_LineBlobDecode/5000", "BM_Memcpy/5000"}});
}
