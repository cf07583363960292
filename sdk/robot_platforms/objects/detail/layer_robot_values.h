// Turns composite map layers into the values a robot accepts (maps, lines,
// docks): the setter's half of the conversions, copying and reshaping only.
// Pure; runs on the setter's caller's thread.
#pragma once

#include "core/line.h"
#include "core/pose_entry.h"
#include "features/location_provider/bitmap_map.h"
#include "features/location_provider/image_features_map.h"
#include "features/location_provider/points_map.h"
#include "features/location_provider/rectangle_area_map.h"
#include "robot_platforms/objects/grid_map_layer.h"
#include "robot_platforms/objects/image_features_map_layer.h"
#include "robot_platforms/objects/line_map_layer.h"
#include "robot_platforms/objects/points_map_layer.h"
#include "robot_platforms/objects/pose_map_layer.h"
#include "robot_platforms/objects/rectangle_area_map_layer.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::robot_platforms::objects::detail {

// Origin narrowed to float; the area spans width x resolution x by height x
// resolution y from the origin; the cells are copied.
features::location_provider::BitmapMap toBitmapMap(const GridMapLayer& layer);

// The number a line name starts with: optional white space, an optional sign,
// then decimal digits ("12abc" is 12, "-3" is -3). Unsigned numbers from 2^31
// on are the unsigned reading of a negative id ("4294967295" is -1). None when
// the name does not start so or the number fits neither 32-bit reading.
boost::optional<int32_t> segmentIdOf(const std::string& name);
// One line per entry in name order. Names that are numbers keep their number;
// the others take the smallest ids no name of the layer uses, so no two lines
// of a layer that differ in name share an id because of it.
std::vector<core::Line> toLines(const LineMapLayer& layer);

// Every entry whole, in name order.
std::vector<core::PoseEntry> toHomeDocks(const PoseMapLayer& layer);

features::location_provider::PointsMap toPointsMap(const PointsMapLayer& layer);
features::location_provider::ImageFeaturesMap toImageFeaturesMap(const ImageFeaturesMapLayer& layer);
features::location_provider::RectangleAreaMap toRectangleAreaMap(const RectangleAreaMapLayer& layer);

} // namespace vemo::robot_platforms::objects::detail
