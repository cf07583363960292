/*
 * Moves a map package through two formats, binary and JSON. In binary, the type in the header, not
 * the has-map flag, picks which typed map reads or writes the body. In JSON the has-map flag
 * decides instead: a map is written if there is one, else an area large enough to matter. Both
 * binary directions report a failed body as false.
 */
#include "robot_platforms/detail/objects/map_package.h"

#include "system/codec/json_record.h"
#include "features/location_provider/bitmap_map.h"
#include "features/location_provider/image_features_map.h"
#include "features/location_provider/map_json.h"
#include "features/location_provider/points_map.h"
#include "features/location_provider/rectangle_area_map.h"
#include "system/io/exact_io.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace vemo::robot_platforms::detail::objects {
namespace {

namespace lp = features::location_provider;
using system::io::exactRead;

// The kinds that deserialize lets through; any other number ends the read before the body is
// touched.
constexpr uint32_t acceptedKinds[] = {0, 10, 20, 50, 70, 71, 80};

bool kindAccepted(uint32_t kind)
{
    return std::find(std::begin(acceptedKinds), std::end(acceptedKinds), kind) != std::end(acceptedKinds);
}

// Reads the body into a new map of the typed handle and hands it to `map`.
template <typename TypedMap>
bool readInto(system::io::IStream& stream, lp::Map& map)
{
    TypedMap typed(0);
    // The handle is shared, so the body read into `typed` on the next line also shows in `map`.
    // The assignment comes first, so `map` refers to the new map even when its body is refused.
    map = typed;
    return typed.deserialize(stream);
}

template <typename TypedMap>
bool writeAs(system::io::IStream& stream, const lp::Map& map)
{
    const TypedMap typed(map);
    return typed.serialize(stream);
}

} // namespace

MapPackage::MapPackage(const core::RectangleF& area, MapType type, MapKind kind)
    : type_(type), kind_(kind), area_(area)
{
}

MapPackage::MapPackage(MapType type, MapKind kind) : type_(type), kind_(kind) {}

MapPackage::MapPackage(const Map& map, MapType type, MapKind kind, bool partially)
    : map_(map), type_(type), kind_(kind), hasMap_(true), partially_(partially)
{
}

bool MapPackage::deserialize(system::io::IStream& stream)
{
    // exactRead reports a short stream by throwing, which the catch below turns into false.
    // Members read before a failure keep their new values: type 1 with kind 30 returns false with
    // type_ already replaced.
    try {
        exactRead(stream, hasMap_);
        exactRead(stream, partially_);
        uint32_t type = 0;
        exactRead(stream, type);
        // Checked on the raw number, before the cast, so type_ never takes a value above 3 from
        // the stream.
        if (type > 3) return false;
        type_ = static_cast<MapType>(type);
        uint32_t kind = 0;
        exactRead(stream, kind);
        if (!kindAccepted(kind)) return false;
        kind_ = static_cast<MapKind>(kind);
        switch (type_) {
        case MapType::Bitmap: return map_.deserialize(stream);
        case MapType::Points: return readInto<lp::PointsMap>(stream, map_);
        case MapType::RectangleArea: return readInto<lp::RectangleAreaMap>(stream, map_);
        case MapType::ImageFeatures: {
            lp::ImageFeaturesMap typed;
            map_ = typed;
            return typed.deserialize(stream);
        }
        }
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

bool MapPackage::serialize(system::io::IStream& stream) const
{
    // The header goes out before the type is looked at, so a false result can leave its ten bytes
    // in the stream.
    system::io::exactWriteRun(stream, hasMap_, partially_, static_cast<uint32_t>(type_), static_cast<uint32_t>(kind_));
    switch (type_) {
    case MapType::Bitmap: return map_.serialize(stream);
    case MapType::Points: return writeAs<lp::PointsMap>(stream, map_);
    case MapType::ImageFeatures: return writeAs<lp::ImageFeaturesMap>(stream, map_);
    case MapType::RectangleArea: return writeAs<lp::RectangleAreaMap>(stream, map_);
    }
    return false;
}

} // namespace vemo::robot_platforms::detail::objects

using vemo::robot_platforms::detail::objects::MapPackage;

Json::Value vemo::core::JsonCodec<MapPackage>::encode(const MapPackage& package)
{
    Json::Value out;
    out["type"] = toJson(package.getType());
    out["kind"] = toJson(package.getKind());
    out["partially"] = package.isPartially();
    const RectangleF& area = package.getArea();
    constexpr float epsilon = std::numeric_limits<float>::epsilon();
    // The map wins over the area. Without one, either side is enough: 0 by 2 is written, 0 by 0 is
    // left out.
    if (package.hasMap()) {
        out["map"] = toJson(package.getMap());
    } else if (area.width > epsilon || area.height > epsilon) {
        out["area"] = toJson(area);
    }
    return out;
}

MapPackage vemo::core::JsonCodec<MapPackage>::decode(const Json::Value& json)
{
    const auto type = fromJson<MapPackage::MapType>(memberOrNull(json, "type"));
    const auto kind = fromJson<MapPackage::MapKind>(memberOrNull(json, "kind"));
    // Only this branch reads "partially"; the constructors used below leave it false.
    if (const Json::Value* map = findMember(json, "map")) {
        return MapPackage(fromJson<MapPackage::Map>(*map), type, kind,
                          fromJson<bool>(memberOrNull(json, "partially")));
    }
    if (const Json::Value* area = findMember(json, "area")) return MapPackage(fromJson<RectangleF>(*area), type, kind);
    return MapPackage(type, kind);
}
