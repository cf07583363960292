// The handle of a map of rectangle areas (map type 3): schedule, forbidden,
// elevator and the other areas of a robot with their metadata. Copies share
// the areas; no lock, the owner guards a shared map.
#pragma once

#include "features/location_provider/detail/rectangle_area_map_impl.h"
#include "features/location_provider/detail/typed_map.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vemo::features::location_provider {

class RectangleAreaMap : public detail::TypedMap<detail::RectangleAreaMapImpl> {
public:
    // An empty handle.
    RectangleAreaMap() = default;
    // A handle over a new map without areas and with an empty id.
    explicit RectangleAreaMap(uint64_t timestamp);
    explicit RectangleAreaMap(boost::shared_ptr<detail::RectangleAreaMapImpl> impl);
    // Shares the map when it is a rectangle-area map; empty otherwise.
    explicit RectangleAreaMap(const Map& map);

    // These throw std::logic_error unless a rectangle-area map is behind the handle.
    void clear();
    size_t getAreaCount() const;
    void resize(size_t count);
    artifact_provider::RectangleArea& areaAt(size_t index);
    const artifact_provider::RectangleArea& areaAt(size_t index) const;
    void appendAreas(const std::vector<artifact_provider::RectangleArea>& areas);
    // Replaces the vector's content with copies of the map's areas.
    void getAreas(std::vector<artifact_provider::RectangleArea>& areas) const;
    std::string getId() const;
    std::string& id();

    // Timestamp, id, version 1, then each area with its metadata in key order.
    // Failures are false.
    bool deserialize(system::io::IStream& stream) override;
    bool serialize(system::io::IStream& stream) const override;

private:
    detail::RectangleAreaMapImpl& areas() const;
};

} // namespace vemo::features::location_provider
