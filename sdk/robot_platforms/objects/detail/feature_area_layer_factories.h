// Section readers of the kinds with a legacy entry layout: image features and
// rectangle areas. Owned by the map file reader.
#pragma once

#include "robot_platforms/objects/detail/entry_layer_factories.h"

namespace vemo::robot_platforms::objects::detail {

VEMO_DECLARE_LAYER_FACTORY(ImageFeaturesMapLayerFactory);
VEMO_DECLARE_LAYER_FACTORY(RectangleAreaLayerFactory);

} // namespace vemo::robot_platforms::objects::detail
