// Grey map images of 1000² and 4000² cells: filling the pixels against memcpy
// of the same pixel bytes into a fresh buffer (3 per cell for RGB888, 4 for
// ARGB32), and writing a PNG file against QImage::save of an image already
// filled, in the same run.
#include "services/grey_image.h"
#include "support/ratio_report.h"

#include "features/location_provider/bitmap_map.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using vemo::features::location_provider::BitmapMap;
using vemo::kairon::pilot_deck::GreyImageKind;

// Cells of every value, in runs the way real maps have them.
BitmapMap mapOfSide(int side)
{
    std::vector<uint8_t> cells(static_cast<size_t>(side) * side);
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<uint8_t>((i / 64) * 37);
    BitmapMap map;
    map.setMapData({0, 0}, {side, side}, 0.05f, cells, 0);
    return map;
}

std::string imagePath()
{
    static const std::string path =
        (boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("grey-%%%%%%.png")).string();
    return path;
}

void cellsProcessed(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}

// Into a fresh buffer each time, as each image is: large ones come from new
// pages, whose first touch costs as much as the copy.
void memcpyPixels(benchmark::State& state, size_t bytesPerPixel)
{
    const size_t bytes = static_cast<size_t>(state.range(0)) * state.range(0) * bytesPerPixel;
    const std::vector<uint8_t> source(bytes, 7);
    for (auto _ : state) {
        const std::unique_ptr<uint8_t[]> target(new uint8_t[bytes]);
        std::memcpy(target.get(), source.data(), bytes);
        benchmark::DoNotOptimize(target.get());
        benchmark::ClobberMemory();
    }
    cellsProcessed(state);
}

void BM_MemcpyRgb(benchmark::State& state) { memcpyPixels(state, 3); }
void BM_MemcpyArgb(benchmark::State& state) { memcpyPixels(state, 4); }

// The fill includes allocating the image, as every save does.
void fill(benchmark::State& state, GreyImageKind kind)
{
    const BitmapMap map = mapOfSide(static_cast<int>(state.range(0)));
    std::wstring error;
    for (auto _ : state) {
        const QImage image = vemo::kairon::pilot_deck::makeGreyImage(map, kind, error);
        benchmark::DoNotOptimize(image.constBits());
    }
    cellsProcessed(state);
}

void BM_FillGrey(benchmark::State& state) { fill(state, GreyImageKind::Grey); }
void BM_FillGreyWithAlpha(benchmark::State& state) { fill(state, GreyImageKind::GreyWithAlpha); }

void BM_SaveFilledImagePng(benchmark::State& state)
{
    std::wstring error;
    const BitmapMap map = mapOfSide(static_cast<int>(state.range(0)));
    const QImage image = vemo::kairon::pilot_deck::makeGreyImage(map, GreyImageKind::Grey, error);
    for (auto _ : state) benchmark::DoNotOptimize(image.save(QString::fromStdString(imagePath())));
    cellsProcessed(state);
}

void BM_SaveGreyImagePng(benchmark::State& state)
{
    const BitmapMap map = mapOfSide(static_cast<int>(state.range(0)));
    const std::string narrow = imagePath();
    const std::wstring path(narrow.begin(), narrow.end());
    std::wstring error;
    for (auto _ : state)
        benchmark::DoNotOptimize(vemo::kairon::pilot_deck::saveGreyImageFile(error, map, path, GreyImageKind::Grey));
    cellsProcessed(state);
}

BENCHMARK(BM_MemcpyRgb)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillGrey)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyArgb)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillGreyWithAlpha)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFilledImagePng)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveGreyImagePng)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const int result = pilotdeck::bench::runWithRatios(argc, argv,
                                                       {{"BM_FillGrey/1000", "BM_MemcpyRgb/1000"},
                                                        {"BM_FillGrey/4000", "BM_MemcpyRgb/4000"},
                                                        {"BM_FillGreyWithAlpha/1000", "BM_MemcpyArgb/1000"},
                                                        {"BM_FillGreyWithAlpha/4000", "BM_MemcpyArgb/4000"},
                                                        {"BM_SaveGreyImagePng/1000", "BM_SaveFilledImagePng/1000"},
                                                        {"BM_SaveGreyImagePng/4000", "BM_SaveFilledImagePng/4000"}});
    boost::filesystem::remove(imagePath());
    return result;
}
