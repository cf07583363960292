/*
 * Writes a single point as a record keyed x, y and z, and a path as nested [x, y] arrays read back
 * by position. A path that goes out and comes back therefore has z 0 and coordinates of two
 * decimals.
 */
#include "core/location.h"

#include "system/codec/json_record.h"

#include <cmath>

using vemo::core::Location;

VEMO_JSON_RECORD(Location,
                 member("x", &Location::x),
                 member("y", &Location::y),
                 member("z", &Location::z))

namespace {

double roundToCentimetre(double value) { return std::floor(value * 100.0 + 0.5) / 100.0; }

// Missing or non-numeric-array coordinates read as 0.
double coordinate(const Json::Value& point, Json::ArrayIndex index) {
    return point.isArray() && index < point.size() ? point[index].asDouble() : 0.0;
}

} // namespace

Json::Value vemo::core::JsonCodec<std::vector<Location>>::encode(const std::vector<Location>& points) {
    // Starts as null, and the first append makes it an array; without points it stays null.
    Json::Value out;
    for (const Location& point : points) {
        Json::Value pair(Json::arrayValue);
        pair.append(roundToCentimetre(point.x));
        pair.append(roundToCentimetre(point.y));
        out.append(std::move(pair));
    }
    return out;
}

std::vector<Location> vemo::core::JsonCodec<std::vector<Location>>::decode(const Json::Value& json) {
    std::vector<Location> points;
    if (!json.isArray()) {
        return points;
    }
    points.reserve(json.size());
    for (const Json::Value& point : json) {
        points.push_back(Location{coordinate(point, 0), coordinate(point, 1), 0.0});
    }
    return points;
}
