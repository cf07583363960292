// The type words that name a layer's kind in its section metadata, and the
// prefix they share. Used by the layers' creators, the map file reader and writer.
#pragma once

namespace vemo::robot_platforms::objects {

constexpr const char* GRID_MAP_LAYER_TYPE = "vnd.norvane.map-layer/vnd.grid-map+binary";
constexpr const char* LINE_MAP_LAYER_TYPE = "vnd.norvane.map-layer/vnd.line-map+binary";
constexpr const char* POSE_MAP_LAYER_TYPE = "vnd.norvane.map-layer/vnd.pose-map+binary";
constexpr const char* POINTS_MAP_LAYER_TYPE = "vnd.norvane.map-layer/vnd.points-map+binary";
constexpr const char* IMAGE_FEATURES_MAP_LAYER_TYPE = "vnd.norvane.map-layer/vnd.image-features-map+binary";
constexpr const char* RECTANGLE_AREA_MAP_LAYER_TYPE = "vnd.norvane.map-layer/vnd.rectangle-area-map-v2+binary";
// Older files; read, and written back under the same word with an explicit version.
constexpr const char* LEGACY_RECTANGLE_AREA_MAP_LAYER_TYPE = "vnd.norvane.map-layer/vnd.rectangle-area-map+binary";
constexpr const char* POLYGON_AREA_MAP_LAYER_TYPE = "vnd.norvane.map-layer/vnd.polygon-map+binary";

} // namespace vemo::robot_platforms::objects
