// Loading a composite map file with a large explore grid into the map
// handler's upload set, against the composite map reader alone on the same
// file (the handler should add little over it) and against memcpy of the cells.
#include "context/application_context.h"
#include "robot_platforms/objects/composite_map_reader.h"
#include "robot_platforms/objects/composite_map_writer.h"
#include "robot_platforms/objects/grid_map_layer.h"
#include "robot_platforms/objects/layer_type_words.h"
#include "services/map_handler_service.h"
#include "support/ratio_report.h"

#include <QString>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace objects = vemo::robot_platforms::objects;

constexpr int side = 4000;  // 200 m at 5 cm

// The file, written once per run and removed at exit.
class GridFile {
public:
    GridFile()
        : path_((std::filesystem::temp_directory_path() / ("map_handler_bench_" + std::to_string(getpid()) + ".nvcm"))
                    .string())
    {
        auto grid = boost::make_shared<objects::GridMapLayer>();
        grid->setName("explore");
        grid->setType(objects::GRID_MAP_LAYER_TYPE);
        grid->setUsage("explore");
        grid->setOrigin(-100, -100, 0);
        grid->setDimension(side, side);
        grid->setResolution(0.05f, 0.05f);
        grid->mapData().resize(size_t(side) * side);
        for (size_t i = 0; i < grid->mapData().size(); ++i) grid->mapData()[i] = uint8_t(i * 7 % 251);
        std::string error;
        objects::CompositeMapWriter().trySaveFile(error, path_, objects::CompositeMap({}, {grid}));
    }
    ~GridFile() { std::filesystem::remove(path_); }

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const GridFile& file()
{
    static GridFile instance;
    return instance;
}

void BM_MemcpyCells(benchmark::State& state)
{
    std::vector<uint8_t> source(size_t(side) * side, 7), target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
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
        objects::CompositeMapReader reader;
        benchmark::DoNotOptimize(reader.tryLoadFile(error, path));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(side) * side);
}
BENCHMARK(BM_ReaderOnly)->Unit(benchmark::kMillisecond);

void BM_LoadIntoUploadSet(benchmark::State& state)
{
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
    return pilotdeck::bench::runWithRatios(
        argc, argv, {{"BM_LoadIntoUploadSet", "BM_ReaderOnly"}, {"BM_LoadIntoUploadSet", "BM_MemcpyCells"}});
}
