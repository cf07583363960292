/*
 * Builds, resizes and edits a grid of byte cells through the shared implementation object.
 * Operations reach it through bitmap(), which throws when no bitmap map is behind the handle.
 * setGrid() writes position, dimension, resolution and area together so that they agree, and
 * getCell() and setCell() share the range check in cellIndex().
 */
#include "features/location_provider/bitmap_map.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <utility>

namespace vemo::features::location_provider {
namespace {

void setGrid(detail::BitmapMapImpl& impl, const core::Vector2f& origin, const Eigen::Vector2i& dimension,
             float resolution)
{
    impl.getMapPosition() = origin;
    impl.getMapDimension() = dimension;
    impl.getMapResolution() = core::Vector2f(resolution, resolution);
    // 200 by 100 cells at 0.05 give an area of 10 by 5 metres.
    impl.getMapArea() = core::RectangleF(origin.x(), origin.y(), static_cast<float>(dimension.x()) * resolution,
                                         static_cast<float>(dimension.y()) * resolution);
}

} // namespace

BitmapMap::BitmapMap() : TypedMap(boost::make_shared<detail::BitmapMapImpl>()) {}

BitmapMap::BitmapMap(boost::shared_ptr<detail::BitmapMapImpl> impl) : TypedMap(std::move(impl)) {}

BitmapMap::BitmapMap(const Map& map) : TypedMap(map) {}

detail::BitmapMapImpl& BitmapMap::bitmap() const { return typed("not a bitmap map"); }

void BitmapMap::clear()
{
    bitmap().clear();
}

void BitmapMap::setMapData(const core::Vector2f& origin, const Eigen::Vector2i& dimension, float resolution,
                           std::vector<uint8_t> cells, uint64_t timestamp)
{
    detail::BitmapMapImpl& impl = bitmap();
    setGrid(impl, origin, dimension, resolution);
    impl.getMapData() = std::move(cells);
    impl.setTimestamp(timestamp);
}

void BitmapMap::setMapGrid(const core::Vector2f& origin, const Eigen::Vector2i& dimension, float resolution)
{
    detail::BitmapMapImpl& impl = bitmap();
    // A negative side counts as 0, and the product is formed in 64 bits because two large int
    // sides could overflow.
    const int64_t cells = static_cast<int64_t>(std::max(0, dimension.x())) * std::max(0, dimension.y());
    // Bytes keep their index, not their (x, y): when the width goes from 4 to 5, index 4 changes
    // from cell (0, 1) to (4, 0).
    impl.getMapData().resize(static_cast<size_t>(cells), 0);
    setGrid(impl, origin, dimension, resolution);
}

void BitmapMap::setMapPosition(float x, float y)
{
    bitmap().getMapPosition() = core::Vector2f(x, y);
}

void BitmapMap::setMapTimestamp(uint64_t timestamp)
{
    bitmap().setTimestamp(timestamp);
}

bool BitmapMap::cellIndex(uint32_t x, uint32_t y, size_t& index) const
{
    detail::BitmapMapImpl& impl = bitmap();
    const Eigen::Vector2i& dimension = impl.getMapDimension();
    // Must come before the casts below, where a dimension of -1 would turn into 4294967295 and let
    // nearly any x pass.
    if (dimension.x() <= 0 || dimension.y() <= 0) return false;
    if (x >= static_cast<uint32_t>(dimension.x()) || y >= static_cast<uint32_t>(dimension.y())) return false;
    index = static_cast<size_t>(y) * static_cast<uint32_t>(dimension.x()) + x;
    // setMapData() may have left fewer cells than the grid needs: in a grid 10 wide, cell (3, 2)
    // has index 23 and is refused when only 20 bytes are held.
    return index < impl.getMapData().size();
}

uint8_t BitmapMap::getCell(uint32_t x, uint32_t y) const
{
    size_t index = 0;
    return cellIndex(x, y, index) ? bitmap().getMapData()[index] : 0;
}

void BitmapMap::setCell(uint32_t x, uint32_t y, uint8_t value)
{
    size_t index = 0;
    if (cellIndex(x, y, index)) bitmap().getMapData()[index] = value;
}

} // namespace vemo::features::location_provider
