/*
 * Converts the map handles to JSON and back by way of plain field structs. Encoding copies a map's
 * values into its struct and lets the member table write them; decoding fills the struct from JSON
 * first and then builds a new map from it. The codec for the general handle sits on top: it picks
 * the typed codec by map type and adds or reads the "type" member. An empty handle is tested first
 * in each encoder, because the accessors throw on one.
 */
#include "features/location_provider/map_json.h"

#include "system/codec/json_record.h"
#include "system/io/memory_read_stream.h"
#include "system/serialization/buffer_stream_adaptor.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace vemo::features::location_provider {
namespace {

using artifact_provider::RectangleArea;

// Plain forms of the handles, so that one member table per type serves both ways.
struct BitmapFields {
    float real_x = 0;
    float real_y = 0;
    int32_t dimension_x = 0;
    int32_t dimension_y = 0;
    float resolution = 0;
    std::vector<uint8_t> map_data;
    uint64_t timestamp = 0;
};

struct PointsFields {
    std::vector<PointPDF> points;
    uint64_t timestamp = 0;
};

// `points` holds the map's whole binary body, not a list of points. The body has a timestamp of
// its own besides the one here.
struct ImageFeaturesFields {
    uint64_t timestamp = 0;
    std::vector<uint8_t> points;
};

struct RectangleAreaFields {
    uint64_t timestamp = 0;
    std::string id;
    std::vector<RectangleArea> areas;
};

// A list that decodes only from an array; anything else leaves it empty.
struct JsonArrayOnly {
    template <typename T>
    Json::Value encode(const std::vector<T>& items) const { return core::toJson(items); }
    // The list is cleared first, so null, an object or a number gives an empty list. An error
    // raised while decoding an array is not caught here, unlike in the rule below.
    template <typename T>
    void decode(const Json::Value& json, std::vector<T>& items) const
    {
        items.clear();
        if (json.isArray()) items = core::fromJson<std::vector<T>>(json);
    }
    // Answers true for any value, which leaves the handling of a wrong type to `decode`.
    template <typename F>
    bool fits(const Json::Value&) const { return true; }
};

// An array whose elements that fail to decode are skipped.
struct JsonSkipBadElements {
    template <typename T>
    Json::Value encode(const std::vector<T>& items) const { return core::toJson(items); }
    template <typename T>
    void decode(const Json::Value& json, std::vector<T>& items) const
    {
        items.clear();
        if (!json.isArray()) return;
        for (const Json::Value& element : json) {
            // The try block sits inside the loop so that a failure costs one element: of three
            // areas with a bad second one, the first and third are kept in order.
            try {
                items.push_back(core::fromJson<T>(element));
            } catch (const std::exception&) {
            }
        }
    }
    template <typename F>
    bool fits(const Json::Value&) const { return true; }
};

// The rules hold no state, so one constant of each can be named in any member table below.
constexpr JsonArrayOnly arrayOnly{};
constexpr JsonSkipBadElements skipBadElements{};

} // namespace
} // namespace vemo::features::location_provider

namespace lp = vemo::features::location_provider;

// The keys in these tables are the JSON form itself, so renaming one breaks the exchange with
// whoever reads or writes it. The bitmap and points tables give their timestamp the rule
// `timestampAsUInt`; the other two use the default form.
VEMO_JSON_MEMBERS(lp::BitmapFields,
                  member("real_x", &lp::BitmapFields::real_x),
                  member("real_y", &lp::BitmapFields::real_y),
                  member("dimension_x", &lp::BitmapFields::dimension_x),
                  member("dimension_y", &lp::BitmapFields::dimension_y),
                  member("resolution", &lp::BitmapFields::resolution),
                  member("map_data", &lp::BitmapFields::map_data),
                  member("timestamp", &lp::BitmapFields::timestamp, timestampAsUInt))

VEMO_JSON_MEMBERS(lp::PointsFields,
                  member("points", &lp::PointsFields::points, lp::arrayOnly),
                  member("timestamp", &lp::PointsFields::timestamp, timestampAsUInt))

VEMO_JSON_MEMBERS(lp::ImageFeaturesFields,
                  member("timestamp", &lp::ImageFeaturesFields::timestamp),
                  member("points", &lp::ImageFeaturesFields::points))

VEMO_JSON_MEMBERS(lp::RectangleAreaFields,
                  member("timestamp", &lp::RectangleAreaFields::timestamp),
                  member("id", &lp::RectangleAreaFields::id),
                  member("areas", &lp::RectangleAreaFields::areas, lp::skipBadElements))

VEMO_JSON_CODEC_FROM_RULE(lp::MapType, vemo::core::enumAsInt)
VEMO_JSON_CODEC_FROM_RULE(lp::MapKind, vemo::core::enumAsInt)

Json::Value vemo::core::JsonCodec<lp::BitmapMap>::encode(const lp::BitmapMap& map)
{
    if (map.isNull()) return Json::Value();
    lp::BitmapFields fields;
    fields.real_x = map.getMapPosition().x();
    fields.real_y = map.getMapPosition().y();
    fields.dimension_x = map.getMapDimension().x();
    fields.dimension_y = map.getMapDimension().y();
    // One number stands for both axes, so a differing y resolution would not survive the round
    // trip.
    fields.resolution = map.getMapResolution().x();
    // This copies all the cells; the map itself is left as it was.
    fields.map_data = map.getMapData();
    fields.timestamp = map.getMapTimestamp();
    return encodeRecord(fields);
}

lp::BitmapMap vemo::core::JsonCodec<lp::BitmapMap>::decode(const Json::Value& json)
{
    lp::BitmapFields fields = decodeRecord<lp::BitmapFields>(json);
    lp::BitmapMap map;
    // The decoded cells are the map's storage, not a copy of them.
    map.setMapData(Vector2f(fields.real_x, fields.real_y), Eigen::Vector2i(fields.dimension_x, fields.dimension_y),
                   fields.resolution, std::move(fields.map_data), fields.timestamp);
    return map;
}

Json::Value vemo::core::JsonCodec<lp::PointsMap>::encode(const lp::PointsMap& map)
{
    if (map.isNull()) return Json::Value();
    lp::PointsFields fields;
    fields.timestamp = map.getMapTimestamp();
    for (size_t i = 0; i < map.getPointCount(); ++i) fields.points.push_back(map.pointAt(i));
    return encodeRecord(fields);
}

lp::PointsMap vemo::core::JsonCodec<lp::PointsMap>::decode(const Json::Value& json)
{
    lp::PointsFields fields = decodeRecord<lp::PointsFields>(json);
    lp::PointsMap map(fields.timestamp);
    // The slots must exist before the loop, which moves each decoded point into its place by
    // index.
    map.resize(fields.points.size());
    for (size_t i = 0; i < fields.points.size(); ++i) map.pointAt(i) = std::move(fields.points[i]);
    return map;
}

Json::Value vemo::core::JsonCodec<lp::ImageFeaturesMap>::encode(const lp::ImageFeaturesMap& map)
{
    if (map.isNull()) return Json::Value();
    lp::ImageFeaturesFields fields;
    fields.timestamp = map.getMapTimestamp();
    // The stream writes into `fields.points`, so the map has to be serialized before the record is
    // encoded.
    vemo::system::serialization::BufferStreamAdaptor stream(fields.points);
    map.serialize(stream);
    return encodeRecord(fields);
}

lp::ImageFeaturesMap vemo::core::JsonCodec<lp::ImageFeaturesMap>::decode(const Json::Value& json)
{
    const lp::ImageFeaturesFields fields = decodeRecord<lp::ImageFeaturesFields>(json);
    lp::ImageFeaturesMap map;
    // A successful read below replaces this timestamp with the one in the binary body, so the
    // body's value wins when the two differ.
    map.setMapTimestamp(fields.timestamp);
    // The stream borrows the bytes, so `fields` must stay alive and unchanged until the read is
    // done.
    vemo::system::io::MemoryReadStream stream(fields.points, vemo::system::io::BufferOwnership::Borrow);
    // A damaged body is an error, not a half-read map.
    if (!map.deserialize(stream)) throw std::invalid_argument("value");
    return map;
}

Json::Value vemo::core::JsonCodec<lp::RectangleAreaMap>::encode(const lp::RectangleAreaMap& map)
{
    if (map.isNull()) return Json::Value();
    lp::RectangleAreaFields fields;
    fields.timestamp = map.getMapTimestamp();
    fields.id = map.getId();
    map.getAreas(fields.areas);
    return encodeRecord(fields);
}

lp::RectangleAreaMap vemo::core::JsonCodec<lp::RectangleAreaMap>::decode(const Json::Value& json)
{
    const lp::RectangleAreaFields fields = decodeRecord<lp::RectangleAreaFields>(json);
    lp::RectangleAreaMap map(fields.timestamp);
    map.id() = fields.id;
    // Areas that failed to decode were already dropped by the table's rule, so the map may hold
    // fewer than the JSON array did.
    map.appendAreas(fields.areas);
    return map;
}

namespace {

// The typed handle shares the map's implementation, so choosing the codec copies no map content.
// It would be empty for a map of another type, so `Typed` must match the map's type.
template <typename Typed>
Json::Value encodeAs(const lp::Map& map)
{
    return vemo::core::toJson(Typed(map));
}

} // namespace

Json::Value vemo::core::JsonCodec<lp::Map>::encode(const lp::Map& map)
{
    if (map.isNull()) return Json::Value();
    const lp::MapType type = map.getMapType();
    Json::Value out;
    switch (type) {
    case lp::MapType::Bitmap: out = encodeAs<lp::BitmapMap>(map); break;
    case lp::MapType::Points: out = encodeAs<lp::PointsMap>(map); break;
    case lp::MapType::ImageFeatures: out = encodeAs<lp::ImageFeaturesMap>(map); break;
    case lp::MapType::RectangleArea: out = encodeAs<lp::RectangleAreaMap>(map); break;
    // An unknown type returns here, before "type" is added, so the result is plain null and not an
    // object with only a type.
    default: return Json::Value();
    }
    // Added after the typed encoder has run, because that encoder returns a whole new value and
    // knows nothing of this member.
    out["type"] = toJson(type);
    return out;
}

lp::Map vemo::core::JsonCodec<lp::Map>::decode(const Json::Value& json)
{
    const Json::Value& type = memberOrNull(json, "type");
    // Stops here for a missing or null type, since asInt would turn null into 0 and the value
    // would be decoded as a bitmap.
    if (type.isNull()) return lp::Map();
    // The numbers are those of `MapType`; a new type needs a case here and in the encoder. A type
    // that is a string or an object makes asInt throw, while an unknown number gives an empty
    // handle.
    switch (type.asInt()) {
    case 0: return fromJson<lp::BitmapMap>(json);
    case 1: return fromJson<lp::PointsMap>(json);
    case 2: return fromJson<lp::ImageFeaturesMap>(json);
    case 3: return fromJson<lp::RectangleAreaMap>(json);
    default: return lp::Map();
    }
}
