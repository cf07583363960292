// Cost of building a 16 MB binary body in a MemoryWriteStream, one scalar per
// call through the exact helpers, against copying the same bytes with memcpy.
#include "support/ratio_report.h"
#include "system/io/exact_io.h"
#include "system/io/memory_write_stream.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr size_t bodyBytes = 16u << 20;
// 16,777,216 bytes at four bytes each make 4,194,304 scalars.
constexpr size_t scalarCount = bodyBytes / sizeof(uint32_t);

std::vector<uint32_t> makeScalars()
{
    std::vector<uint32_t> scalars(scalarCount);
    // The cast keeps the low 32 bits, so i = 2 gives 5308871522 - 4294967296 = 1013904226. The
    // multiplier is odd, so no two scalars are equal.
    for (size_t i = 0; i < scalarCount; ++i) scalars[i] = static_cast<uint32_t>(i * 2654435761u);
    return scalars;
}

// Built once, on the first call, so all three benchmarks read the same values.
const std::vector<uint32_t>& scalars()
{
    static const std::vector<uint32_t> values = makeScalars();
    return values;
}

void BM_MemoryWriteStreamScalars(benchmark::State& state)
{
    const std::vector<uint32_t>& values = scalars();
    for (auto _ : state) {
        // A new stream per iteration means that growing its buffer from empty is part of the
        // measured time.
        vemo::system::io::MemoryWriteStream stream;
        for (uint32_t value : values) vemo::system::io::exactWrite(stream, value);
        benchmark::DoNotOptimize(stream.buffer().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bodyBytes));
}
BENCHMARK(BM_MemoryWriteStreamScalars)->Unit(benchmark::kMillisecond);

void BM_MemoryWriteStreamOneWrite(benchmark::State& state)
{
    const std::vector<uint32_t>& values = scalars();
    for (auto _ : state) {
        vemo::system::io::MemoryWriteStream stream;
        // The whole body goes through a single call, which separates the cost per call from the
        // cost of storing the bytes.
        vemo::system::io::exactWrite(values.data(), stream, bodyBytes);
        benchmark::DoNotOptimize(stream.buffer().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bodyBytes));
}
BENCHMARK(BM_MemoryWriteStreamOneWrite)->Unit(benchmark::kMillisecond);

void BM_MemcpySameBytes(benchmark::State& state)
{
    const std::vector<uint32_t>& values = scalars();
    // Allocated and zeroed before the loop, so the baseline times the copy alone.
    std::vector<uint8_t> target(bodyBytes);
    for (auto _ : state) {
        std::memcpy(target.data(), values.data(), bodyBytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bodyBytes));
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Both ways of writing are set against the same memcpy baseline.
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"BM_MemoryWriteStreamScalars", "BM_MemcpySameBytes"},
                                            {"BM_MemoryWriteStreamOneWrite", "BM_MemcpySameBytes"}});
}
