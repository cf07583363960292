// The map text file of a 2000 × 2000 grid (about 20 MB of text): formatting
// and writing it against writing the same bytes raw, and reading and parsing
// it against an fgets plus strtol loop over the same file, in the same run.
#include "map_editor/map_text_file.h"
#include "support/ratio_report.h"

#include "host_api/controller/grid_map/map_manager.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int side = 2000;

// Built once by the lambda on first call and kept for the whole process, so all four benchmarks
// format the same cells.
const vemo::robot_platforms::kairon::data::MapManager& grid()
{
    static const auto* map = [] {
        auto* out = new vemo::robot_platforms::kairon::data::MapManager();
        std::vector<int8_t> cells(static_cast<size_t>(side) * side);
        // Runs of 64 equal cells, each run 37 higher and wrapped into a signed byte: run 0 is 0,
        // run 3 is 111, and run 4 is 148, stored as -108. The text thus mixes signs and numbers of
        // one to three digits.
        for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<int8_t>((i / 64) * 37);
        // 2000 cells of 0.05 make 100 per side, so an origin of -50, -50 centres the grid on zero.
        out->mergeCells(-50, -50, 0.05f, side, side, cells.data());
        return out;
    }();
    return *map;
}

// The random name is picked on the first call and stays the same afterwards, so writers, readers
// and the final removal all mean one file.
std::string path()
{
    static const std::string name =
        (boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("map-%%%%%%.krmap")).string();
    return name;
}

void writeFile(const std::string& text)
{
    // Opening for writing empties the file, so each call replaces the previous text. Binary mode
    // keeps the bytes unchanged.
    FILE* file = std::fopen(path().c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

void bytesProcessed(benchmark::State& state, size_t bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void BM_MapTextWrite(benchmark::State& state)
{
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = vemo::kairon::pilot_deck::formatMapText(grid());
        writeFile(text);
        bytes = text.size();
    }
    bytesProcessed(state, bytes);
}

void BM_RawTextWrite(benchmark::State& state)
{
    // Formatted before the loop, so only the file write is timed; the difference from the
    // benchmark above is the formatting.
    const std::string text = vemo::kairon::pilot_deck::formatMapText(grid());
    for (auto _ : state) writeFile(text);
    bytesProcessed(state, text.size());
}

void BM_MapTextRead(benchmark::State& state)
{
    // Writes its own input, so it works even when a filter leaves the write benchmarks out.
    writeFile(vemo::kairon::pilot_deck::formatMapText(grid()));
    size_t bytes = 0;
    for (auto _ : state) {
        // One read of the whole file, as the window maps it.
        FILE* file = std::fopen(path().c_str(), "rb");
        std::fseek(file, 0, SEEK_END);
        std::string text(static_cast<size_t>(std::ftell(file)), '\0');
        std::rewind(file);
        // Cut to the number of bytes really read, so the parser never sees the zero filling of a
        // short read.
        text.resize(std::fread(text.data(), 1, text.size(), file));
        std::fclose(file);
        vemo::kairon::pilot_deck::MapTextGrid read;
        bool cellsEndEarly = false;
        // The parser returns null on success; anything else marks the run as failed.
        if (vemo::kairon::pilot_deck::parseMapText(text.data(), text.size(), read, cellsEndEarly) != nullptr)
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(read.cells.data());
        bytes = text.size();
    }
    bytesProcessed(state, bytes);
}

// The header skipped by its six lines, then every entry through strtol.
void BM_FgetsStrtolRead(benchmark::State& state)
{
    const std::string text = vemo::kairon::pilot_deck::formatMapText(grid());
    writeFile(text);
    std::vector<int8_t> cells;
    for (auto _ : state) {
        // Clearing keeps the capacity, so the reserve allocates only in the first iteration.
        cells.clear();
        cells.reserve(static_cast<size_t>(side) * side);
        FILE* file = std::fopen(path().c_str(), "rb");
        char line[200];
        for (int i = 0; i < 6 && std::fgets(line, sizeof line, file) != nullptr; ++i) {
        }
        std::string pending;
        // A call returns at most 199 characters, far less than a row of 2000 entries, so pieces
        // are collected until one ends in a newline and the row is parsed whole. That way no
        // number is split between two pieces.
        while (std::fgets(line, sizeof line, file) != nullptr) {
            pending += line;
            if (pending.back() != '\n') continue;
            for (char* at = pending.data(); *at != '\0';) {
                char* end = nullptr;
                const long value = std::strtol(at, &end, 10);
                // strtol leaves end at its starting point when it finds no number, which closes
                // the row.
                if (end == at) break;
                cells.push_back(static_cast<int8_t>(value));
                at = end + 2;
            }
            pending.clear();
        }
        std::fclose(file);
        benchmark::DoNotOptimize(cells.data());
    }
    bytesProcessed(state, text.size());
}

BENCHMARK(BM_MapTextWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawTextWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapTextRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FgetsStrtolRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const int result = pilotdeck::bench::runWithRatios(
        argc, argv, {{"BM_MapTextWrite", "BM_RawTextWrite"}, {"BM_MapTextRead", "BM_FgetsStrtolRead"}});
    // Removed only after every benchmark has run, since they share the file. If a filter kept it
    // from being written, the call simply finds nothing to remove.
    boost::filesystem::remove(path());
    return result;
}
