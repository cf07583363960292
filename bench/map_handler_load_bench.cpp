// Loading a composite map file with a large explore grid into the map
// handler's upload set, against the composite map reader alone on the same
// file (the handler should add little over it) and against memcpy of the cells.
#include "context/application_context.h"
#include "robot_platforms/objects/composite_map_reader.h"
#include "services/map_handler_service.h"
#include "support/composite_grid_file.h"
#include "support/ratio_report.h"

#include <QString>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cstring>
#include <string>
#include <vector>

namespace {

namespace objects = vemo::robot_platforms::objects;

constexpr int side = 4000;  // 200 m at 5 cm

// Built on first use and kept until the process ends, so both loading benchmarks read the same
// file and its creation is never timed.
const pilotdeck::bench::CompositeGridFile& file()
{
    static const pilotdeck::bench::CompositeGridFile instance(side);
    return instance;
}

void BM_MemcpyCells(benchmark::State& state)
{
    // Filling both vectors touches their memory before the loop starts, so the copy isn't charged
    // for first-time page faults.
    std::vector<uint8_t> source(size_t(side) * side, 7), target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        // Makes the compiler assume the target is read, so the repeated identical copies can't be
        // dropped.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(source.size()));
}
BENCHMARK(BM_MemcpyCells)->Unit(benchmark::kMillisecond);

void BM_ReaderOnly(benchmark::State& state)
{
    const std::string path = file().path();
    for (auto _ : state) {
        std::string error;
        // A fresh reader and error string for each load, so no state carries over between
        // iterations.
        objects::CompositeMapReader reader;
        benchmark::DoNotOptimize(reader.tryLoadFile(error, path));
    }
    // Counts one byte per cell, 16,000,000 per load, and not the file's size, so the rate compares
    // directly with the memcpy one.
    state.SetBytesProcessed(state.iterations() * int64_t(side) * side);
}
BENCHMARK(BM_ReaderOnly)->Unit(benchmark::kMillisecond);

void BM_LoadIntoUploadSet(benchmark::State& state)
{
    // One handler serves every iteration, so from the second load on it replaces what the previous
    // one left. Its context has no services added or started.
    vemo::kairon::pilot_deck::MapHandlerOptions options;
    options.context = boost::make_shared<vemo::context::ApplicationContext>();
    const auto handler = vemo::kairon::pilot_deck::MapHandlerService::create(options);
    const QString path = QString::fromStdString(file().path());
    for (auto _ : state) benchmark::DoNotOptimize(handler->loadCompositeMapFile(path));
    state.SetBytesProcessed(state.iterations() * int64_t(side) * side);
}
BENCHMARK(BM_LoadIntoUploadSet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The load is divided against both baselines. No Qt application object is made here, as
    // QString works without one.
    return pilotdeck::bench::runWithRatios(
        argc, argv, {{"BM_LoadIntoUploadSet", "BM_ReaderOnly"}, {"BM_LoadIntoUploadSet", "BM_MemcpyCells"}});
}
