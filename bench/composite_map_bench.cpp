// Map file speed: loading and saving through a file a map with one grid layer
// (4000 x 4000 cells raw and run-length packed; 1000 x 1000 and 8000 x 8000 raw
// for the cost per byte) or one 100,000-line layer, against fread into fresh
// memory and fwrite of a file of the same bytes.
#include "support/ratio_report.h"

#include "robot_platforms/objects/composite_map_reader.h"
#include "robot_platforms/objects/composite_map_reader_impl.h"
#include "robot_platforms/objects/composite_map_writer_impl.h"
#include "robot_platforms/objects/grid_map_layer.h"
#include "robot_platforms/objects/layer_type_words.h"
#include "robot_platforms/objects/line_map_layer.h"
#include "system/io/file_stream.h"
#include "system/io/memory_write_stream.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vemo::robot_platforms::objects;
using Bytes = std::vector<uint8_t>;

// Makes long runs of equal cells, as run-length packing needs them: each run has 20 to 399 cells
// (20 + 0..379), and about one in four is followed by a single random byte. Three of the five
// table entries are 0, so that value is the most frequent. The fixed seed gives the same cells on
// each run of the program.
Bytes occupancyCells(int side)
{
    const size_t count = size_t(side) * size_t(side);
    std::mt19937 random(11);
    Bytes cells;
    cells.reserve(count);
    const uint8_t values[] = {0, 0, 0, 127, 255};
    while (cells.size() < count) {
        cells.insert(cells.end(), 20 + random() % 380, values[random() % 5]);
        if (random() % 4 == 0) cells.push_back(uint8_t(random()));
    }
    // The last run may go past the end, so the surplus is cut to get exactly side x side cells.
    cells.resize(count);
    return cells;
}

// 0: raw 4000 x 4000 grid, 1: "rle" 4000 x 4000 grid, 2: 100,000 lines,
// 3: raw 1000 x 1000 grid (about 1 MB), 4: raw 8000 x 8000 grid (61 MB).
constexpr int MAP_COUNT = 5;

// Each map gets exactly one layer, which BM_LoadFile relies on for its check. Number 2 returns
// early with the lines; the others are grids that differ in side or packing.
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
    const int side = which == 3 ? 1000 : which == 4 ? 8000 : 4000;
    auto grid = boost::make_shared<GridMapLayer>();
    grid->setType(GRID_MAP_LAYER_TYPE);
    grid->setDimension(side, side);
    grid->setResolution(0.05f, 0.05f);
    // Maps 0 and 1 have the same 16,000,000 cells, as side and seed are equal; only this metadata
    // entry differs. The cells are stored unpacked in the layer either way.
    if (which == 1) grid->metadata()["compression"] = "rle";
    grid->mapData() = occupancyCells(side);
    map.maps().push_back(grid);
    return map;
}

// The first call makes all the maps, whichever is asked for, and they stay until the program ends,
// so the returned reference remains valid. The index must be from 0 to MAP_COUNT - 1, as it is not
// checked.
const CompositeMap& mapOf(int which)
{
    static const std::vector<CompositeMap> maps = [] {
        std::vector<CompositeMap> out;
        for (int i = 0; i < MAP_COUNT; ++i) out.push_back(makeMap(i));
        return out;
    }();
    return maps[size_t(which)];
}

// Holds the bytes of each map as the writer gives them, made once in memory. They are the input of
// the load benchmarks and give the byte count for the throughput of all four.
const Bytes& fileOf(int which)
{
    static const std::vector<Bytes> files = [] {
        std::vector<Bytes> out;
        for (int i = 0; i < MAP_COUNT; ++i) {
            vemo::system::io::MemoryWriteStream stream;
            CompositeMapWriterImpl().saveToStream(mapOf(i), stream);
            // The end is taken from length() and not from the buffer's own size, so only the bytes
            // written are copied.
            out.emplace_back(stream.buffer().begin(), stream.buffer().begin() + stream.length());
        }
        return out;
    }();
    return files[size_t(which)];
}

void setBytes(benchmark::State& state, size_t bytes)
{
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}

// The process id keeps two runs at the same time apart. Within one run the benchmarks share the
// path, which works because they run one after another and each writes the file before reading it.
std::string tempPath()
{
    return "/tmp/composite_map_bench_" + std::to_string(::getpid()) + ".bin";
}

// Opening with "wb" empties the file, so each pass writes it whole. fclose hands over what stdio
// still buffers, so that belongs to the timed work, but nothing forces the data to disk.
size_t writeFile(const std::string& path, const Bytes& bytes)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    return written;
}

// The file as a loader that owns what it read would take it: into fresh memory.
std::unique_ptr<uint8_t[]> readFile(const std::string& path, size_t size)
{
    // Without parentheses after the brackets the array is left uninitialised, so no time goes into
    // zeroing bytes that fread overwrites.
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
    FILE* in = std::fopen(path.c_str(), "rb");
    // A short read gives a null pointer instead of a partly filled array.
    if (std::fread(bytes.get(), 1, size, in) != size) bytes.reset();
    std::fclose(in);
    return bytes;
}

// The file is written once before the loop, so only loading is timed. The map goes out of scope at
// the end of each pass, so releasing it is timed as well.
void BM_LoadFile(benchmark::State& state)
{
    const int which = int(state.range(0));
    const std::string path = tempPath();
    writeFile(path, fileOf(which));
    CompositeMapReader reader;
    for (auto _ : state) {
        auto map = reader.loadFile(path);
        if (map->maps().size() != 1) state.SkipWithError("incomplete map");
        benchmark::DoNotOptimize(map);
    }
    std::remove(path.c_str());
    setBytes(state, fileOf(which).size());
}

void BM_Fread(benchmark::State& state)
{
    const Bytes& file = fileOf(int(state.range(0)));
    const std::string path = tempPath();
    writeFile(path, file);
    for (auto _ : state) {
        benchmark::DoNotOptimize(readFile(path, file.size()));
    }
    std::remove(path.c_str());
    setBytes(state, file.size());
}

// The stream is made and destroyed inside the loop, so opening the file and ending the stream
// count as part of a save. The rate uses the size of the prepared file, not that of the one on
// disk.
void BM_SaveFile(benchmark::State& state)
{
    const int which = int(state.range(0));
    const std::string path = tempPath();
    CompositeMapWriterImpl writer;
    for (auto _ : state) {
        vemo::system::io::FileStream stream;
        stream.open(path, vemo::system::io::FileStream::OpenWrite);
        writer.saveToStream(mapOf(which), stream);
    }
    std::remove(path.c_str());
    setBytes(state, fileOf(which).size());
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

// DenseRange includes its upper end, so this runs maps 0 to 4. The argument ends up in the name,
// as in "BM_LoadFile/3", which is how main refers to the 1000 x 1000 grid.
BENCHMARK(BM_LoadFile)->DenseRange(0, MAP_COUNT - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fread)->DenseRange(0, MAP_COUNT - 1)->Unit(benchmark::kMillisecond);
// Saving covers only the two 4000 x 4000 grids and the lines, so main can pair no save with a
// number above 2.
BENCHMARK(BM_SaveFile)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fwrite)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The packed grid's and the lines' files are small beside the work of
    // making their layers: their fread and fwrite compare nothing, so they are
    // only shown.
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"BM_LoadFile/0", "BM_Fread/0"},
                                            {"BM_LoadFile/3", "BM_Fread/3"},
                                            {"BM_LoadFile/4", "BM_Fread/4"},
                                            {"BM_SaveFile/0", "BM_Fwrite/0"}});
}
