// Byte-blob speed (run-length packing, then base64) on a 4000 x 4000 map-like
// grid of long runs and on random bytes, against memcpy and OpenSSL's base64
// encoding and decoding of the raw bytes; and JSON decoding of a pose-list reply against JsonCpp's
// parse of the same text alone.
#include "support/ratio_report.h"

#include "system/codec/byte_blob.h"
#include "core/pose.h"
#include "system/codec/rle_codec.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
// Measures the throughput of byte-blob packing and unpacking, and of the run-length step alone,
// against a plain copy and OpenSSL's base64. The benchmark argument picks one of two
// 16,000,000-byte inputs, each generated once and then shared. Rates count raw input bytes through
// setBytes, even where the packed form is smaller or larger, so they can be compared directly. Two
// further benchmarks time a pose list, once parsed only and once parsed and decoded.
constexpr size_t GRID_SIDE = 4000;

// Free (0), occupied (255) and unknown (127) cells in runs of 20 to 400, with
// a sprinkle of single noisy cells, as an occupancy grid looks.
const Bytes& mapGrid() {
    static const Bytes grid = [] {
        // The fixed seed gives the same grid in every run of one build, so results can be compared
        // between runs.
        std::mt19937 random(11);
        Bytes cells;
        cells.reserve(GRID_SIDE * GRID_SIDE);
        // Zero is listed three times out of five, so about 60 percent of the runs are free space
        // and 20 percent go to each other value.
        const uint8_t values[] = {0, 0, 0, 127, 255};
        while (cells.size() < GRID_SIDE * GRID_SIDE) {
            // Lengths run from 20 to 399. Neighbouring runs can draw the same value and then form
            // one longer run.
            cells.insert(cells.end(), 20 + random() % 380, values[random() % 5]);
            if (random() % 4 == 0) cells.push_back(uint8_t(random()));
        }
        // The last run can overshoot the end by up to 399 cells, so the grid is cut back to its
        // exact size.
        cells.resize(GRID_SIDE * GRID_SIDE);
        return cells;
    }();
    return grid;
}

const Bytes& randomBytes() {
    static const Bytes bytes = [] {
        std::mt19937 random(5);
        Bytes out(GRID_SIDE * GRID_SIDE);
        // Keeping the low byte of each draw gives data with hardly any repeats, the opposite case
        // to the map grid for run-length packing.
        for (auto& b : out) b = uint8_t(random());
        return out;
    }();
    return bytes;
}

const Bytes& input(int which) { return which == 0 ? mapGrid() : randomBytes(); }

void setBytes(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}

void BM_BlobEncode(benchmark::State& state) {
    const Bytes& bytes = input(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(vemo::core::encodeByteBlob(bytes));
    }
    setBytes(state, bytes.size());
}

void BM_BlobDecode(benchmark::State& state) {
    const Bytes& bytes = input(int(state.range(0)));
    // Encoded once before the loop, so only the decoding is timed.
    const Json::Value blob = vemo::core::encodeByteBlob(bytes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(vemo::core::decodeByteBlob(blob));
    }
    setBytes(state, bytes.size());
}

void BM_RleEncodeOnly(benchmark::State& state) {
    const Bytes& bytes = input(int(state.range(0)));
    // Room for four output bytes per input byte plus 16, which is 64,000,016 bytes here and still
    // fits the 32-bit capacity.
    Bytes out(bytes.size() * 4 + 16);
    for (auto _ : state) {
        uint32_t capacity = uint32_t(out.size());
        // The capacity, escapes and positions are set afresh in every pass, so each one starts
        // alike whatever the call leaves in them.
        uint8_t first = vemo::core::RLE_FIRST_ESCAPE, second = vemo::core::RLE_SECOND_ESCAPE;
        uint32_t in = 0, pos = 0;
        vemo::core::RLEEncode(bytes.data(), uint32_t(bytes.size()), out.data(), capacity, first, second, in, pos);
        benchmark::DoNotOptimize(out.data());
    }
    setBytes(state, bytes.size());
}

void BM_Memcpy(benchmark::State& state) {
    const Bytes& bytes = input(int(state.range(0)));
    Bytes out(bytes.size());
    for (auto _ : state) {
        std::memcpy(out.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(out.data());
        // Tells the compiler that memory may be read here, so it cannot drop the repeated copy as
        // unused.
        benchmark::ClobberMemory();
    }
    setBytes(state, bytes.size());
}

// Base64 text of the raw bytes back into as many bytes as the blob decode makes.
void BM_EvpDecodeBlock(benchmark::State& state) {
    const Bytes& bytes = input(int(state.range(0)));
    // Base64 writes 4 characters for every 3 bytes begun, and EVP_EncodeBlock adds a terminating
    // zero: 16,000,000 bytes need 21,333,336 characters plus one.
    Bytes text((bytes.size() + 2) / 3 * 4 + 1);
    const int length = EVP_EncodeBlock(text.data(), bytes.data(), int(bytes.size()));
    // EVP_DecodeBlock writes 3 bytes for every 4 characters and counts the padding as zero bytes.
    // It produces 16,000,002 bytes here, so the buffer needs the extra room.
    Bytes out(bytes.size() + 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(EVP_DecodeBlock(out.data(), text.data(), length));
    }
    setBytes(state, bytes.size());
}

void BM_EvpEncodeBlock(benchmark::State& state) {
    const Bytes& bytes = input(int(state.range(0)));
    Bytes out((bytes.size() + 2) / 3 * 4 + 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(EVP_EncodeBlock(out.data(), bytes.data(), int(bytes.size())));
    }
    setBytes(state, bytes.size());
}

// A reply of 2000 poses, the size of a long path or pose list.
const std::string& poseReply() {
    static const std::string text = [] {
        std::vector<vemo::core::Pose> poses;
        for (int i = 0; i < 2000; ++i) poses.push_back({i * 0.01, i * -0.02, 0, i * 0.001, 0, 0});
        Json::StreamWriterBuilder builder;
        // An empty indentation puts the reply on one line, so the parser does not spend time on
        // layout whitespace.
        builder["indentation"] = "";
        return Json::writeString(builder, vemo::core::toJson(poses));
    }();
    return text;
}

Json::Value parse(const std::string& text) {
    // One reader is kept for all calls, so creating it does not count in each iteration.
    static const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    Json::Value json;
    reader->parse(text.data(), text.data() + text.size(), &json, nullptr);
    return json;
}

void BM_JsonParseOnly(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(parse(poseReply()));
    }
}

void BM_JsonParseAndDecode(benchmark::State& state) {
    for (auto _ : state) {
        // Runs the same parse as BM_JsonParseOnly and then the typed decode, so the difference
        // between the two is the cost of decoding.
        benchmark::DoNotOptimize(vemo::core::fromJson<std::vector<vemo::core::Pose>>(parse(poseReply())));
    }
}

BENCHMARK(BM_BlobEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlobDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RleEncodeOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvpEncodeBlock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvpDecodeBlock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonParseOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonParseAndDecode)->Unit(benchmark::kMicrosecond);

} // namespace

// Arg 0 is the map-like grid, arg 1 the random bytes.
int main(int argc, char** argv) {
    // The number after the slash is the input argument, and both sides of a pair use the same one;
    // random bytes and map cells are never mixed in a ratio.
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"BM_BlobEncode/0", "BM_Memcpy/0"},
                                            {"BM_BlobDecode/0", "BM_Memcpy/0"},
                                            {"BM_BlobEncode/0", "BM_EvpEncodeBlock/0"},
                                            {"BM_BlobDecode/0", "BM_EvpDecodeBlock/0"},
                                            {"BM_BlobEncode/1", "BM_Memcpy/1"},
                                            {"BM_BlobDecode/1", "BM_Memcpy/1"},
                                            {"BM_BlobEncode/1", "BM_EvpEncodeBlock/1"},
                                            {"BM_BlobDecode/1", "BM_EvpDecodeBlock/1"},
                                            {"BM_RleEncodeOnly/0", "BM_Memcpy/0"},
                                            {"BM_JsonParseAndDecode", "BM_JsonParseOnly"}});
}
