// The handle of a grid map of one-byte cells (map type 0). Robot replies,
// composite map layers and the path finder's eyeshot map carry it. Copies share
// the cells; no lock, the owner guards a shared map.
#pragma once

#include "features/location_provider/detail/bitmap_map_impl.h"
#include "features/location_provider/detail/typed_map.h"

#include <boost/shared_ptr.hpp>

namespace vemo::features::location_provider {

class BitmapMap : public detail::TypedMap<detail::BitmapMapImpl> {
public:
    // A handle over a new map with every field zero and no cells.
    BitmapMap();
    explicit BitmapMap(boost::shared_ptr<detail::BitmapMapImpl> impl);
    // Shares the map when it is a bitmap map; empty otherwise.
    explicit BitmapMap(const Map& map);

    // The operations below throw std::logic_error unless a bitmap map is behind
    // the handle.
    void clear();
    // The cell count is carried as given, even when it does not cover the grid.
    // The cells become the map's own storage: moved in, they are not copied.
    void setMapData(const core::Vector2f& origin, const Eigen::Vector2i& dimension, float resolution,
                    std::vector<uint8_t> cells, uint64_t timestamp);
    // Resizes the cells to the grid; existing cells keep their values, new ones are 0.
    void setMapGrid(const core::Vector2f& origin, const Eigen::Vector2i& dimension, float resolution);
    // The area is left as it was.
    void setMapPosition(float x, float y);
    void setMapTimestamp(uint64_t timestamp);
    // 0 outside the grid or beyond the cells held.
    uint8_t getCell(uint32_t x, uint32_t y) const;
    // Does nothing outside the grid or beyond the cells held.
    void setCell(uint32_t x, uint32_t y, uint8_t value);

private:
    detail::BitmapMapImpl& bitmap() const;
    // The index of cell (x, y) among the cells held, or false.
    bool cellIndex(uint32_t x, uint32_t y, size_t& index) const;
};

} // namespace vemo::features::location_provider
