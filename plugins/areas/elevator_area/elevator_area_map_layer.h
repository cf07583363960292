// The 3D view layer of elevator areas (usage 6): the area layer run from this kind's role table. GUI thread.
#pragma once

#include "areas/common/area_map_layer.h"

namespace vemo::kairon::pilot_deck {

class ElevatorAreaPlugin;

class ElevatorAreaMapLayer : public AreaMapLayer<ElevatorAreaPlugin> {
public:
    explicit ElevatorAreaMapLayer(boost::shared_ptr<ElevatorAreaPlugin> owner);

    static const AreaLayerValues& values();
};

} // namespace vemo::kairon::pilot_deck
