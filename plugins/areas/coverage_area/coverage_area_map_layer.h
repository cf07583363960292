// The 3D view layer of coverage areas (usage 9): the area layer run from this kind's role table. GUI thread.
#pragma once

#include "areas/common/area_map_layer.h"

namespace vemo::kairon::pilot_deck {

class CoverageAreaPlugin;

class CoverageAreaMapLayer : public AreaMapLayer<CoverageAreaPlugin> {
public:
    explicit CoverageAreaMapLayer(boost::shared_ptr<CoverageAreaPlugin> owner);

    static const AreaLayerValues& values();
};

} // namespace vemo::kairon::pilot_deck
