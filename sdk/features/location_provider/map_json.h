// JSON forms of the maps as robot replies carry them: a map of any type writes
// its type's own members and "type"; an empty handle is null. Pure functions,
// any thread (the owner guards the map being written).
#pragma once

#include "system/codec/json_codec.h"
#include "features/location_provider/bitmap_map.h"
#include "features/location_provider/image_features_map.h"
#include "features/location_provider/map.h"
#include "features/location_provider/map_kind.h"
#include "features/location_provider/map_type.h"
#include "features/location_provider/points_map.h"
#include "features/location_provider/rectangle_area_map.h"

// Integers.
VEMO_DECLARE_JSON_CODEC(vemo::features::location_provider::MapType)
VEMO_DECLARE_JSON_CODEC(vemo::features::location_provider::MapKind)
// Null for an empty handle or an unknown type; a missing, null or unknown
// "type" decodes as an empty handle.
VEMO_DECLARE_JSON_CODEC(vemo::features::location_provider::Map)
// {"real_x", "real_y", "dimension_x", "dimension_y", "resolution", "map_data",
// "timestamp"}; the cells are carried as given.
VEMO_DECLARE_JSON_CODEC(vemo::features::location_provider::BitmapMap)
// {"points", "timestamp"}
VEMO_DECLARE_JSON_CODEC(vemo::features::location_provider::PointsMap)
// {"timestamp", "points": the binary body as a blob}; a damaged body throws
// std::invalid_argument("value").
VEMO_DECLARE_JSON_CODEC(vemo::features::location_provider::ImageFeaturesMap)
// {"timestamp", "id", "areas"}; an area that does not decode is skipped.
VEMO_DECLARE_JSON_CODEC(vemo::features::location_provider::RectangleAreaMap)
