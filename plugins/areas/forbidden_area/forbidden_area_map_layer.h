// The 3D view layer of forbidden areas (usage 4): the area layer run from this kind's role table. GUI thread.
#pragma once

#include "areas/common/area_map_layer.h"

namespace vemo::kairon::pilot_deck {

class ForbiddenAreaPlugin;

class ForbiddenAreaMapLayer : public AreaMapLayer<ForbiddenAreaPlugin> {
public:
    explicit ForbiddenAreaMapLayer(boost::shared_ptr<ForbiddenAreaPlugin> owner);

    static const AreaLayerValues& values();
};

} // namespace vemo::kairon::pilot_deck
