// The robot's UWB points map as the 3D view takes it, in map order; an empty
// handle gives no point. Plain values, any thread.
#pragma once

#include "features/location_provider/points_map.h"
#include "scene/objects/uwb_point.h"

#include <vector>

namespace vemo::kairon::pilot_deck {

std::vector<robot_platforms::kairon::gui::obj::UwbPoint> uwbPointsOf(
    const features::location_provider::PointsMap& map);

} // namespace vemo::kairon::pilot_deck
