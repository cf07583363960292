// The implementation side of every map handle: the grid fields that each map
// type answers (zero where a type has no grid) and its type. Not copyable;
// shared by the handles over it. No lock: the owner guards a shared map.
#pragma once

#include "core/rectangle.h"
#include "core/vector2f.h"
#include "features/location_provider/map_type.h"

#include <Eigen/Core>
#include <boost/core/noncopyable.hpp>
#include <boost/enable_shared_from_this.hpp>

#include <cstdint>
#include <vector>

namespace vemo::features::location_provider::detail {

class MapImpl : public boost::enable_shared_from_this<MapImpl>, private boost::noncopyable {
public:
    virtual ~MapImpl() = default;
    // Extent in metres.
    virtual core::RectangleF& getMapArea() = 0;
    // World position (m) of the grid's minimum corner.
    virtual core::Vector2f& getMapPosition() = 0;
    // Grid size in cells.
    virtual Eigen::Vector2i& getMapDimension() = 0;
    // Metres per cell along x and y.
    virtual core::Vector2f& getMapResolution() = 0;
    virtual uint64_t getMapTimestamp() = 0;
    // One byte per cell, row-major: cell (x, y) at y * dimension x + x.
    virtual std::vector<uint8_t>& getMapData() = 0;
    virtual void clear() = 0;
    virtual MapType getMapType() = 0;
};

} // namespace vemo::features::location_provider::detail
