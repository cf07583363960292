// Map file speed: load and save of a map with a 4000 x 4000 grid layer (raw and
// run-length packed) and of a 100,000-line layer, against fread / fwrite of
// the same file bytes through a temporary file.
#include "support/ratio_report.h"

#include "robot_platforms/objects/composite_map_reader_impl.h"
#include "robot_platforms/objects/composite_map_writer_impl.h"
#include "robot_platforms/objects/grid_map_layer.h"
#include "robot_platforms/objects/layer_type_words.h"
#include "robot_platforms/objects/line_map_layer.h"
#include "system/io/memory_read_stream.h"
#include "system/io/memory_write_stream.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vemo::robot_platforms::objects;
using Bytes = std::vector<uint8_t>;
constexpr int GRID_SIDE = 4000;

Bytes occupancyCells()
{
    std::mt19937 random(11);
    Bytes cells;
    cells.reserve(size_t(GRID_SIDE) * GRID_SIDE);
    const uint8_t values[] = {0, 0, 0, 127, 255};
    while (cells.size() < size_t(GRID_SIDE) * GRID_SIDE) {
        cells.insert(cells.end(), 20 + random() % 380, values[random() % 5]);
        if (random() % 4 == 0) cells.push_back(uint8_t(random()));
    }
    cells.resize(size_t(GRID_SIDE) * GRID_SIDE);
    return cells;
}

// 0: raw grid, 1: "rle" grid, 2: 100,000 lines.
CompositeMap makeMap(int which)
{
    CompositeMap map;
    if (which == 2) {
        auto lines = boost::make_shared<LineMapLayer>();
        lines->setType(LINE_MAP_LAYER_TYPE);
        for (int i = 0; i < 100000; ++i) {
            const std::string name = std::to_string(i);
            lines->lines()[name] = LineEntry{name, {double(i), 1, 0}, {2, double(i), 0}, {}};
        }
        map.maps().push_back(lines);
        return map;
    }
    auto grid = boost::make_shared<GridMapLayer>();
    grid->setType(GRID_MAP_LAYER_TYPE);
    grid->setDimension(GRID_SIDE, GRID_SIDE);
    grid->setResolution(0.05f, 0.05f);
    if (which == 1) grid->metadata()["compression"] = "rle";
    grid->mapData() = occupancyCells();
    map.maps().push_back(grid);
    return map;
}

const CompositeMap& mapOf(int which)
{
    static const CompositeMap maps[] = {makeMap(0), makeMap(1), makeMap(2)};
    return maps[which];
}

const Bytes& fileOf(int which)
{
    static const std::vector<Bytes> files = [] {
        std::vector<Bytes> out;
        for (int i = 0; i < 3; ++i) {
            vemo::system::io::MemoryWriteStream stream;
            CompositeMapWriterImpl().saveToStream(mapOf(i), stream);
            out.emplace_back(stream.buffer().begin(), stream.buffer().begin() + stream.length());
        }
        return out;
    }();
    return files[which];
}

void setBytes(benchmark::State& state, size_t bytes)
{
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}

void BM_Load(benchmark::State& state)
{
    const Bytes& file = fileOf(int(state.range(0)));
    CompositeMapReaderImpl reader;
    for (auto _ : state) {
        vemo::system::io::MemoryReadStream stream(file, vemo::system::io::BufferOwnership::Borrow);
        benchmark::DoNotOptimize(reader.loadFromStream(stream));
    }
    setBytes(state, file.size());
}

void BM_Save(benchmark::State& state)
{
    const CompositeMap& map = mapOf(int(state.range(0)));
    CompositeMapWriterImpl writer;
    size_t written = 0;
    for (auto _ : state) {
        vemo::system::io::MemoryWriteStream stream;
        writer.saveToStream(map, stream);
        written = stream.length();
        benchmark::DoNotOptimize(stream.buffer().data());
    }
    setBytes(state, written);
}

std::string tempPath()
{
    return "/tmp/composite_map_bench_" + std::to_string(::getpid()) + ".bin";
}

size_t writeFile(const std::string& path, const Bytes& bytes)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    return written;
}

// The buffer holds the file's size already.
size_t readFile(const std::string& path, Bytes& buffer)
{
    FILE* in = std::fopen(path.c_str(), "rb");
    const size_t read = std::fread(buffer.data(), 1, buffer.size(), in);
    std::fclose(in);
    return read;
}

// The file bytes moved by the C library alone: the floor any loader stands on.
void BM_Fread(benchmark::State& state)
{
    const Bytes& file = fileOf(int(state.range(0)));
    const std::string path = tempPath();
    writeFile(path, file);
    Bytes buffer(file.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(readFile(path, buffer));
    }
    std::remove(path.c_str());
    setBytes(state, file.size());
}

void BM_Fwrite(benchmark::State& state)
{
    const Bytes& file = fileOf(int(state.range(0)));
    const std::string path = tempPath();
    for (auto _ : state) {
        benchmark::DoNotOptimize(writeFile(path, file));
    }
    std::remove(path.c_str());
    setBytes(state, file.size());
}

// Loads and saves of a file read / written through a real file, so the
// subject and its reference move the bytes through the same C library.
void BM_LoadFile(benchmark::State& state)
{
    const Bytes& file = fileOf(int(state.range(0)));
    const std::string path = tempPath();
    writeFile(path, file);
    CompositeMapReaderImpl reader;
    Bytes buffer(file.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(readFile(path, buffer));
        vemo::system::io::MemoryReadStream stream(buffer, vemo::system::io::BufferOwnership::Borrow);
        benchmark::DoNotOptimize(reader.loadFromStream(stream));
    }
    std::remove(path.c_str());
    setBytes(state, file.size());
}

BENCHMARK(BM_Load)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFile)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fread)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fwrite)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"BM_LoadFile/0", "BM_Fread/0"},
                                            {"BM_LoadFile/1", "BM_Fread/1"},
                                            {"BM_LoadFile/2", "BM_Fread/2"},
                                            {"BM_Load/0", "BM_Fread/0"},
                                            {"BM_Save/0", "BM_Fwrite/0"},
                                            {"BM_Save/1", "BM_Fwrite/1"},
                                            {"BM_Save/2", "BM_Fwrite/2"}});
}
