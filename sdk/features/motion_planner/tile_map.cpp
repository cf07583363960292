/*
 * Converts the tile map to JSON and back. Each map entry becomes a flat record of coordinates and
 * bytes on the way out; on the way in, records are brought to the fixed tile size and stored by
 * coordinate.
 */
#include "features/motion_planner/tile_map.h"

#include "system/codec/json_record.h"

namespace vemo::features::motion_planner {
namespace {

// A map entry as a flat record, so that the member table can name x and y, which the map holds as
// a key pair.
struct TileFields {
    int32_t x = 0;
    int32_t y = 0;
    std::vector<uint8_t> tile;
};

} // namespace
} // namespace vemo::features::motion_planner

namespace mp = vemo::features::motion_planner;

VEMO_JSON_MEMBERS(mp::TileFields,
                  member("x", &mp::TileFields::x),
                  member("y", &mp::TileFields::y),
                  member("tile", &mp::TileFields::tile))

Json::Value vemo::core::JsonCodec<mp::TileMap>::encode(const mp::TileMap& map)
{
    Json::Value tiles(Json::arrayValue);
    // The map is unordered, so the order of the written tiles is not fixed.
    for (const auto& entry : map.tiles) {
        tiles.append(encodeRecord(mp::TileFields{entry.first.first, entry.first.second, entry.second}));
    }
    Json::Value out;
    out["tiles"] = tiles;
    out["resolution"] = toJson(map.resolution);
    return out;
}

mp::TileMap vemo::core::JsonCodec<mp::TileMap>::decode(const Json::Value& json)
{
    mp::TileMap map;
    map.resolution = fromJson<float>(memberOrNull(json, "resolution"));
    const Json::Value& tiles = memberOrNull(json, "tiles");
    // The resolution is already read, so it survives even when there are no tiles.
    if (!tiles.isArray()) return map;
    for (const Json::Value& element : tiles) {
        mp::TileFields fields = decodeRecord<mp::TileFields>(element);
        // A 1000-byte tile gains 24 fill bytes, and a 1030-byte one loses its last 6.
        fields.tile.resize(mp::TileMap::tileBytes, map.fill);
        map.tiles[{fields.x, fields.y}] = std::move(fields.tile);
    }
    return map;
}
