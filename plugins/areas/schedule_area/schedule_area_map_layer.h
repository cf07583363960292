// The 3D view layer of restricted areas (usage 10): the area layer run from this kind's role table. GUI thread.
#pragma once

#include "areas/common/area_map_layer.h"

namespace vemo::kairon::pilot_deck {

class ScheduleAreaPlugin;

class ScheduleAreaMapLayer : public AreaMapLayer<ScheduleAreaPlugin> {
public:
    explicit ScheduleAreaMapLayer(boost::shared_ptr<ScheduleAreaPlugin> owner);

    static const AreaLayerValues& values();
};

} // namespace vemo::kairon::pilot_deck
