// One map transfer between the workstation and a robot: a map of some type and
// kind, or, as a request, only the region wanted. Its binary form is a ten-byte
// header and the map's body; robot clients build and read it. Plain value (the
// map inside is a shared handle), one thread at a time.
#pragma once

#include "system/codec/json_codec.h"
#include "core/rectangle.h"
#include "features/location_provider/map.h"
#include "features/location_provider/map_kind.h"
#include "features/location_provider/map_type.h"
#include "system/io/i_serializable.h"

namespace vemo::robot_platforms::detail::objects {

class MapPackage : public virtual system::io::ISerializable {
public:
    using Map = features::location_provider::Map;
    using MapKind = features::location_provider::MapKind;
    using MapType = features::location_provider::MapType;

    // No map, a zero area; deserialize fills in the rest.
    MapPackage() = default;
    // A request for a region: no map, both flags false.
    MapPackage(const core::RectangleF& area, MapType type, MapKind kind);
    MapPackage(MapType type, MapKind kind);
    // Carries the map (shared, not copied).
    MapPackage(const Map& map, MapType type, MapKind kind, bool partially);

    const Map& getMap() const { return map_; }
    MapType getType() const { return type_; }
    MapKind getKind() const { return kind_; }
    const core::RectangleF& getArea() const { return area_; }
    bool hasMap() const { return hasMap_; }
    bool isPartially() const { return partially_; }

    // Every failure is false: unknown type, a kind the package refuses (30, 40
    // and 60 among them), a short stream or a refused body. A body is read
    // whatever the has-map byte says.
    bool deserialize(system::io::IStream& stream) override;
    // Body failures and unknown types are false; a stream that refuses the
    // header bytes throws std::runtime_error.
    bool serialize(system::io::IStream& stream) const override;

private:
    Map map_;
    MapType type_ = MapType::Bitmap;
    MapKind kind_ = MapKind::Explorer;
    core::RectangleF area_;
    bool hasMap_ = false;
    bool partially_ = false;
};

} // namespace vemo::robot_platforms::detail::objects

// {"type", "kind", "partially", "map"} with a map; without one {"type", "kind",
// "partially"} and "area" when its width or height is above the float epsilon.
// Decoding takes "map" first, else "area", else type and kind alone.
VEMO_DECLARE_JSON_CODEC(vemo::robot_platforms::detail::objects::MapPackage)
