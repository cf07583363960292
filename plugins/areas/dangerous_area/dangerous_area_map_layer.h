// The 3D view layer of dangerous areas (usage 7): the area layer run from this kind's role table. GUI thread.
#pragma once

#include "areas/common/area_map_layer.h"

namespace vemo::kairon::pilot_deck {

class DangerousAreaPlugin;

class DangerousAreaMapLayer : public AreaMapLayer<DangerousAreaPlugin> {
public:
    explicit DangerousAreaMapLayer(boost::shared_ptr<DangerousAreaPlugin> owner);

    static const AreaLayerValues& values();
};

} // namespace vemo::kairon::pilot_deck
