// Picks the layers of a composite map that a robot is to receive: those a
// caller's selector names, or those of the default floor of a multi-floor map.
// Used by the robot platforms before they send a map; pure, any thread.
#pragma once

#include "core/metadata.h"
#include "robot_platforms/objects/composite_map.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace vemo::robot_platforms::objects {

// A non-empty selector keeps the layers that match it; an empty one keeps the
// layers whose "order" equals the map's "default" (absent "order" counts as
// empty), or every layer when the map has no "default". Map order, shared layers.
std::vector<boost::shared_ptr<MapLayer>> selectDefaultFloorLayers(const core::Metadata& selector,
                                                                  const CompositeMap& map);

// Every selector key present in the layer's metadata with the same text; an
// empty selector matches every layer.
bool layerMatchesSelector(const boost::shared_ptr<MapLayer>& layer, const core::Metadata& selector);

} // namespace vemo::robot_platforms::objects
