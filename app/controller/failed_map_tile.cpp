#include "controller/failed_map_tile.h"

#include "controller/grid_map/area_cells.h"
#include "controller/grid_map/cell_value_tables.h"
#include "features/location_provider/bitmap_map.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using features::location_provider::BitmapMap;
using features::location_provider::Map;

constexpr float minimumResolution = 0.001f;
constexpr float maximumResolution = 10.0f;
constexpr std::size_t cachedSizes = 4;

// n × n cells, the bottom picture row first.
std::vector<uint8_t> pictureCells(int n)
{
    // A picture that fails to load stays null through the scaling, has width 0 and leaves all
    // cells at 0 by the size check below.
    const QImage picture = QImage(":/NrvnPilotDeck/res/NorvaneLogo.png")
                               .scaled(n, n, Qt::IgnoreAspectRatio)
                               .convertToFormat(QImage::Format_RGB32);
    std::vector<uint8_t> cells(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
    if (picture.width() != n || picture.height() != n)
        return cells;
    const auto& values = ::vemo::kairon::pilot_deck::CellValueTables::instance().valuesByProbability();
    for (int row = 0; row < n; ++row) {
        const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(n - 1 - row));
        for (int column = 0; column < n; ++column) {
            const QRgb pixel = pixels[column];
            // The weights add up to 32, so white stays 255. A grey of 128 gives v = 0.502, table
            // entry 63 and cell value 0; white gives entry 127 and value 127.
            const int grey = (11 * qRed(pixel) + 16 * qGreen(pixel) + 5 * qBlue(pixel)) / 32;
            const float v = std::clamp(grey / 255.0f, 0.0f, 1.0f);
            cells[static_cast<std::size_t>(row) * n + column] =
                static_cast<uint8_t>(values[static_cast<std::size_t>(v * 127.0f)]);
        }
    }
    return cells;
}

// Scaling a picture to thousands of cells a side costs more than the fetch of
// a tile; failed tiles of one map share their size.
std::shared_ptr<const std::vector<uint8_t>> cachedPictureCells(int n)
{
    static std::mutex mutex;
    static std::map<int, std::shared_ptr<const std::vector<uint8_t>>> cache;
    // Held while scaling too, so a second thread wanting the same size waits for the finished
    // picture instead of making its own.
    std::lock_guard<std::mutex> lock(mutex);
    auto found = cache.find(n);
    if (found != cache.end())
        return found->second;
    // A fifth size empties the whole cache; pictures still in use live on through their shared
    // pointers.
    if (cache.size() >= cachedSizes)
        cache.clear();
    return cache[n] = std::make_shared<const std::vector<uint8_t>>(pictureCells(n));
}

} // namespace

Map makeFailedMapTile(const core::RectangleF& tile, float blockSize, float resolution)
{
    // Written as a negated range so that NaN is refused as well.
    if (!(resolution >= minimumResolution && resolution <= maximumResolution))
        return {};
    const int64_t blockCells = ::vemo::kairon::pilot_deck::cellCountOf(blockSize, resolution);
    if (blockCells <= 0 || blockCells > maxFailedTileCells)
        return {};
    const int n = static_cast<int>(blockCells);
    // Capped at the block's side, or the row copies below would read past the picture.
    const auto sideOf = [n, resolution](float length) {
        return static_cast<int>(std::min<int64_t>(n, ::vemo::kairon::pilot_deck::cellCountOf(length, resolution)));
    };
    const int columns = sideOf(tile.width);
    const int rows = sideOf(tile.height);
    if (columns <= 0 || rows <= 0)
        return {};
    const auto picture = cachedPictureCells(n);
    std::vector<uint8_t> cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    // Keeps the picture's lower left part: a 7.5 m by 10 m tile of a 10 m block at 0.05 m copies
    // the first 150 of 200 cells in each of 200 rows.
    for (int row = 0; row < rows; ++row)
        std::copy_n(picture->begin() + static_cast<std::ptrdiff_t>(row) * n, columns,
                    cells.begin() + static_cast<std::ptrdiff_t>(row) * columns);
    BitmapMap map;
    map.setMapData(core::Vector2f(tile.x, tile.y), Eigen::Vector2i(columns, rows), resolution, cells, 0);
    return map;
}

} // namespace vemo::robot_platforms::kairon::ctrl
