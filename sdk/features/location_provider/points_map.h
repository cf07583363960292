// The handle of a map of point features (map type 1) with its derived grid.
// Copies share the points; no lock, and even reads rebuild the grid, so the
// owner guards a shared points map for readers too.
#pragma once

#include "features/location_provider/detail/points_map_impl.h"
#include "features/location_provider/detail/typed_map.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>

namespace vemo::features::location_provider {

class PointsMap : public detail::TypedMap<detail::PointsMapImpl> {
public:
    // An empty handle.
    PointsMap() = default;
    // A handle over a new map without points.
    explicit PointsMap(uint64_t timestamp);
    explicit PointsMap(boost::shared_ptr<detail::PointsMapImpl> impl);
    // Shares the map when it is a points map; empty otherwise.
    explicit PointsMap(const Map& map);

    // These throw std::logic_error unless a points map is behind the handle.
    void clear();
    size_t getPointCount() const;
    // Grows with default points or cuts the list.
    void resize(size_t count);
    // Both forms mark the grid for a rebuild; index below the count.
    PointPDF& pointAt(size_t index);
    const PointPDF& pointAt(size_t index) const;

    // Timestamp, resolution, then each point with its tags. Failures are false:
    // another map type, more than 255 tags on a point or a tag over 65535 bytes.
    bool deserialize(system::io::IStream& stream) override;
    bool serialize(system::io::IStream& stream) const override;

private:
    detail::PointsMapImpl& points() const;
};

} // namespace vemo::features::location_provider
