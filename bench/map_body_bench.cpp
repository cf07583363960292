// Writing and reading a 4000 x 4000 bitmap body through the memory stream, the
// buffer adaptor and the file stream, against memcpy of the cells into fresh
// memory, fwrite and fread of the same bytes.
#include "features/location_provider/bitmap_map.h"
#include "support/ratio_report.h"
#include "system/io/file_stream.h"
#include "system/io/memory_read_stream.h"
#include "system/io/memory_write_stream.h"
#include "system/serialization/buffer_stream_adaptor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using vemo::features::location_provider::BitmapMap;
using vemo::features::location_provider::Map;

constexpr int side = 4000;
// 24 bytes on top of the cells, 16000024 in all. It is used only for the throughput figure, so it
// has to follow any change in the serialized layout.
constexpr size_t bodyBytes = 24 + size_t{side} * side;

// Built on the first call and shared from then on, so the write benchmarks all serialize the same
// map.
const BitmapMap& sampleMap()
{
    static const BitmapMap map = [] {
        BitmapMap m;
        std::vector<uint8_t> cells(size_t{side} * side);
        // 131 is odd, so the cells run through all 256 byte values before repeating: 0, 131, 6,
        // 137 and so on. The body therefore has no long runs of equal bytes.
        for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<uint8_t>(i * 131);
        m.setMapData(vemo::core::Vector2f(-10, -5), Eigen::Vector2i(side, side), 0.05f, cells, 1);
        return m;
    }();
    return map;
}

// Made by serializing sampleMap() itself, so the read benchmarks get exactly the bytes the writer
// produces and need no stored sample.
const std::vector<uint8_t>& sampleBody()
{
    static const std::vector<uint8_t> body = [] {
        std::vector<uint8_t> bytes;
        vemo::system::serialization::BufferStreamAdaptor stream(bytes);
        sampleMap().serialize(stream);
        return bytes;
    }();
    return body;
}

// The process id keeps two runs at the same time off each other's file. Each benchmark that writes
// the file removes it when its loop is done.
std::string tempPath()
{
    return "/tmp/map_body_bench." + std::to_string(getpid()) + ".bin";
}

// Called after the loop, when iterations() holds the final count.
void bytes(benchmark::State& state) { state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bodyBytes)); }

// Memory of its own each time, as every stream below takes.
void BM_Memcpy(benchmark::State& state)
{
    const std::vector<uint8_t>& body = sampleBody();
    for (auto _ : state) {
        // new without parentheses does not clear the array, so the time covers the allocation and
        // the copy but no extra pass of zeroing.
        std::unique_ptr<uint8_t[]> target(new uint8_t[body.size()]);
        std::memcpy(target.get(), body.data(), body.size());
        benchmark::DoNotOptimize(target.get());
        benchmark::ClobberMemory();
    }
    bytes(state);
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

void BM_WriteMemoryStream(benchmark::State& state)
{
    for (auto _ : state) {
        // A new stream per iteration, so the growth of its buffer is part of the time.
        vemo::system::io::MemoryWriteStream stream;
        sampleMap().serialize(stream);
        benchmark::DoNotOptimize(stream.buffer().data());
    }
    bytes(state);
}
BENCHMARK(BM_WriteMemoryStream)->Unit(benchmark::kMillisecond);

void BM_WriteBufferAdaptor(benchmark::State& state)
{
    std::vector<uint8_t> target;
    for (auto _ : state) {
        // clear() empties the vector but keeps its memory, so from the second iteration on the
        // adaptor appends into space that is already there. BM_WriteMemoryStream starts from
        // nothing each time, which is worth knowing when the two are compared.
        target.clear();
        vemo::system::serialization::BufferStreamAdaptor stream(target);
        sampleMap().serialize(stream);
        benchmark::DoNotOptimize(target.data());
    }
    bytes(state);
}
BENCHMARK(BM_WriteBufferAdaptor)->Unit(benchmark::kMillisecond);

void BM_ReadMemoryStream(benchmark::State& state)
{
    const std::vector<uint8_t>& body = sampleBody();
    // One map is reused, so every iteration after the first deserializes over the contents of the
    // one before.
    Map map;
    for (auto _ : state) {
        // The stream is told to borrow the body, which must outlive it; the static in sampleBody()
        // does.
        vemo::system::io::MemoryReadStream stream(body, vemo::system::io::BufferOwnership::Borrow);
        benchmark::DoNotOptimize(map.deserialize(stream));
    }
    bytes(state);
}
BENCHMARK(BM_ReadMemoryStream)->Unit(benchmark::kMillisecond);

void BM_ReadBufferAdaptor(benchmark::State& state)
{
    // A copy, because the adaptor takes a vector it may change while sampleBody() is const. It is
    // made before the loop and not timed.
    std::vector<uint8_t> body = sampleBody();
    Map map;
    for (auto _ : state) {
        // A new adaptor starts reading at the front of the body again.
        vemo::system::serialization::BufferStreamAdaptor stream(body);
        benchmark::DoNotOptimize(map.deserialize(stream));
    }
    bytes(state);
}
BENCHMARK(BM_ReadBufferAdaptor)->Unit(benchmark::kMillisecond);

void BM_Fwrite(benchmark::State& state)
{
    const std::vector<uint8_t>& body = sampleBody();
    const std::string path = tempPath();
    for (auto _ : state) {
        // "wb" empties the file each time, so an iteration writes the whole body instead of adding
        // to it.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(body.data(), 1, body.size(), file);
        // Closing hands the last buffered bytes to the system, so it belongs in the timed part.
        // Nothing forces them onto the disk, and the figure is not one of disk speed.
        std::fclose(file);
    }
    std::remove(path.c_str());
    bytes(state);
}
BENCHMARK(BM_Fwrite)->Unit(benchmark::kMillisecond);

void BM_Fread(benchmark::State& state)
{
    const std::vector<uint8_t>& body = sampleBody();
    const std::string path = tempPath();
    {
        // The file is written once, untimed, and the loop then reads it back again and again, so
        // the data will mostly come from the system's file cache.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(body.data(), 1, body.size(), file);
        std::fclose(file);
    }
    for (auto _ : state) {
        // New memory for each read, as in BM_Memcpy.
        std::unique_ptr<uint8_t[]> target(new uint8_t[body.size()]);
        std::FILE* file = std::fopen(path.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(target.get(), 1, body.size(), file));
        std::fclose(file);
    }
    std::remove(path.c_str());
    bytes(state);
}
BENCHMARK(BM_Fread)->Unit(benchmark::kMillisecond);

void BM_WriteFileStream(benchmark::State& state)
{
    const std::string path = tempPath();
    for (auto _ : state) {
        // Made inside the loop, so opening the file and destroying the stream are timed, just as
        // fopen and fclose are in BM_Fwrite.
        vemo::system::io::FileStream stream;
        stream.open(path, vemo::system::io::FileStream::OpenWrite);
        sampleMap().serialize(stream);
    }
    std::remove(path.c_str());
    bytes(state);
}
BENCHMARK(BM_WriteFileStream)->Unit(benchmark::kMillisecond);

void BM_ReadFileStream(benchmark::State& state)
{
    const std::string path = tempPath();
    {
        // The block ends the writing stream before the loop opens the same path for reading.
        vemo::system::io::FileStream out;
        out.open(path, vemo::system::io::FileStream::OpenWrite);
        sampleMap().serialize(out);
    }
    Map map;
    for (auto _ : state) {
        vemo::system::io::FileStream stream;
        stream.open(path, vemo::system::io::FileStream::OpenRead);
        benchmark::DoNotOptimize(map.deserialize(stream));
    }
    std::remove(path.c_str());
    bytes(state);
}
BENCHMARK(BM_ReadFileStream)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The file streams are set against fwrite and fread rather than memcpy, so the cost of the
    // system calls appears on both sides. Each name must match a registered benchmark exactly.
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"BM_WriteMemoryStream", "BM_Memcpy"},
                                            {"BM_WriteBufferAdaptor", "BM_Memcpy"},
                                            {"BM_ReadMemoryStream", "BM_Memcpy"},
                                            {"BM_ReadBufferAdaptor", "BM_Memcpy"},
                                            {"BM_WriteFileStream", "BM_Fwrite"},
                                            {"BM_ReadFileStream", "BM_Fread"}});
}
