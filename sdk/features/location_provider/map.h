// The polymorphic map value: a handle over a shared map implementation of one
// of the four map types. Its binary form is the bitmap body (position, grid
// size, resolution and cells). Copies share the implementation; the handle
// takes no lock, so a map that several threads touch is guarded by its owner.
#pragma once

#include "core/rectangle.h"
#include "core/vector2f.h"
#include "features/location_provider/detail/map_impl.h"
#include "features/location_provider/map_type.h"
#include "system/io/i_serializable.h"
#include "system/object_handle.h"

#include <Eigen/Core>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace vemo::features::location_provider {

class Map : public virtual system::io::ISerializable, public system::ObjectHandle<Map, detail::MapImpl> {
public:
    // An empty handle.
    Map() = default;
    explicit Map(boost::shared_ptr<detail::MapImpl> impl);

    // The accessors forward to the implementation; the references point into
    // it, so a write through them changes the map for every handle. They throw
    // std::logic_error on an empty handle.
    core::RectangleF& getMapArea() const;
    core::Vector2f& getMapPosition() const;
    Eigen::Vector2i& getMapDimension() const;
    core::Vector2f& getMapResolution() const;
    uint64_t getMapTimestamp() const;
    std::vector<uint8_t>& getMapData() const;
    MapType getMapType() const;

    // The bitmap body. Reading into an empty handle makes it a bitmap map; a
    // cell count other than dimension x × y is refused. Failures are false.
    bool deserialize(system::io::IStream& stream) override;
    bool serialize(system::io::IStream& stream) const override;

protected:
    detail::MapImpl& impl() const;
};

} // namespace vemo::features::location_provider
