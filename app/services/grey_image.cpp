/*
 * Turns a grid map's cells into a QImage and optionally saves it. makeGreyImage validates the
 * sizes and allocates the picture, then one of two fill functions writes it through a 256-entry
 * table built for that image. The fill functions index the cells without checks and rely on that
 * validation.
 */
#include "services/grey_image.h"

#include "controller/grid_map/cell_value_tables.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace vemo::kairon::pilot_deck {
namespace {

// Pixel of each cell byte, looked up once per image instead of per cell.
template <typename Pixel, typename Make>
std::array<Pixel, 256> pixelsByCell(Make make)
{
    std::array<Pixel, 256> pixels{};
    // Cells are stored as unsigned bytes but the tables take signed values: byte 200 is looked up
    // as -56.
    for (int byte = 0; byte < 256; ++byte)
        pixels[byte] = make(CellValueTables::instance().greyLevel(static_cast<int8_t>(byte)));
    return pixels;
}

void fillGrey(QImage& image, const std::uint8_t* cells)
{
    const auto greys = pixelsByCell<std::uint8_t>([](std::uint8_t grey) { return grey; });
    const int width = image.width();
    for (int row = 0; row < image.height(); ++row) {
        const std::uint8_t* source = cells + static_cast<std::size_t>(row) * width;
        std::uint8_t* line = image.scanLine(image.height() - 1 - row);
        for (int x = 0; x < width; ++x) line[3 * x] = line[3 * x + 1] = line[3 * x + 2] = greys[source[x]];
    }
}

void fillGreyWithAlpha(QImage& image, const std::uint8_t* cells)
{
    const auto pixels =
        pixelsByCell<QRgb>([](std::uint8_t grey) { return qRgba(grey, grey, grey, 2 * std::abs(grey - 127)); });
    const int width = image.width();
    for (int row = 0; row < image.height(); ++row) {
        const std::uint8_t* source = cells + static_cast<std::size_t>(row) * width;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(image.height() - 1 - row));
        for (int x = 0; x < width; ++x) line[x] = pixels[source[x]];
    }
}

} // namespace

QImage makeGreyImage(const features::location_provider::Map& map, GreyImageKind kind, std::wstring& error)
{
    // A null map counts as 0 by 0 and ends in the size error below.
    const int width = map.isNull() ? 0 : map.getMapDimension().x();
    const int height = map.isNull() ? 0 : map.getMapDimension().y();
    if (width < 1 || height < 1) {
        error = L"image width or height is not positive";
        return {};
    }
    const std::vector<std::uint8_t>& cells = map.getMapData();
    // Both factors are widened before multiplying, so large dimensions do not overflow int.
    if (cells.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        error = L"map cells do not number image width times height";
        return {};
    }
    QImage image(width, height, kind == GreyImageKind::Grey ? QImage::Format_RGB888 : QImage::Format_ARGB32);
    if (image.isNull()) {
        error = L"failed to create image";
        return {};
    }
    if (kind == GreyImageKind::Grey)
        fillGrey(image, cells.data());
    else
        fillGreyWithAlpha(image, cells.data());
    return image;
}

bool saveGreyImageFile(std::wstring& error, const features::location_provider::Map& map, const std::wstring& path,
                       GreyImageKind kind)
{
    const QImage image = makeGreyImage(map, kind, error);
    // makeGreyImage has already put the reason in error.
    if (image.isNull()) return false;
    if (image.save(QString::fromStdWString(path))) return true;
    error = L"failed to save to " + path;
    return false;
}

} // namespace vemo::kairon::pilot_deck
